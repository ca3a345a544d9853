/*
 * Routes each job to the main-thread queue or the worker, and reports whether work remains.
 */
#include "platform/services/Dispatcher.h"

namespace services {

void Dispatcher::Dispatch(RunOn where, std::function<void()> job) {
    if (where == RunOn::MainThread) {
        queue_.Post(std::move(job));
    } else {
        worker_.Run(std::move(job));
    }
}

// The counter is read first: a task queues its continuations before it is counted as ended, so no
// gap shows.
bool Dispatcher::Busy() const { return pendingTasks_.load() > 0 || queue_.Pending() > 0; }

}  // namespace services
