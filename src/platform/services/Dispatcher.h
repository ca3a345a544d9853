#pragma once
// Where task continuations run: on the main thread through the MainThreadQueue, or on the one worker
// thread that the services layer lends to callers. It also counts the tasks still pending, so that a
// test or the frame loop can tell whether the services are busy.

#include <atomic>
#include <functional>

#include "platform/services/MainThreadQueue.h"
#include "platform/services/WorkerThread.h"

namespace services {

enum class RunOn { MainThread, Worker };

class Dispatcher {
  public:
    // The queue the frame loop pumps.
    MainThreadQueue& MainThread() { return queue_; }
    // Runs a job on the main thread (at the next Pump) or on the services' worker thread.
    void Dispatch(RunOn where, std::function<void()> job);
    // True while a task is pending or a main-thread call is queued or running.
    bool Busy() const;
    // Joins the worker thread; jobs dispatched to it afterwards are dropped. Main-thread calls still queue.
    void StopWorker() { worker_.Stop(); }

    // Bookkeeping of Promise: one call each when a task is created and when it ends.
    void TaskStarted() { pendingTasks_.fetch_add(1); }
    // A task's end also wakes the frame loop: a game may poll the task rather than continue it.
    void TaskEnded() {
        pendingTasks_.fetch_sub(1);
        queue_.Notify();
    }

  private:
    MainThreadQueue queue_;
    std::atomic<long> pendingTasks_{0};
    WorkerThread worker_;  // last: joined first, while the queue and the counter still exist
};

}  // namespace services
