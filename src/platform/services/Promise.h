#pragma once
// The producer's side of a Task, used by service backends. Copies share one task; SetResult,
// SetException and SetCanceled may be called from any thread, and only the first of them counts.
// When the last copy goes away without having ended the task, the task ends as cancelled.

#include <memory>
#include <type_traits>

#include "platform/services/Task.h"

namespace services {

template <class T>
class Promise {
  public:
    // A new pending task, counted as pending by the dispatcher until it ends.
    explicit Promise(const std::shared_ptr<Dispatcher>& dispatcher)
        : completion_(std::make_shared<detail::Completion<T>>(dispatcher)) {}

    // The consumer's handle to the task.
    Task<T> GetTask() const { return Task<T>(completion_->State()); }

    // Completes the task with a result; false when it had ended already.
    template <class U = T>
    requires(!std::is_void_v<U>) bool SetResult(U value) const {
        return completion_->Complete(std::move(value));
    }
    // Completes a task without a result; false when it had ended already.
    template <class U = T>
    requires std::is_void_v<U>
    bool SetResult() const { return completion_->Complete({}); }
    // Faults the task; its Exception() becomes an aggregate with this one cause.
    bool SetException(Error cause) const { return completion_->Fail(std::move(cause)); }
    // Cancels the task.
    bool SetCanceled() const { return completion_->Cancel(); }

    // A task that has already faulted with this cause (its continuations still wait for a Pump).
    static Task<T> Faulted(const std::shared_ptr<Dispatcher>& dispatcher, Error cause) {
        Promise promise(dispatcher);
        promise.SetException(std::move(cause));
        return promise.GetTask();
    }

  private:
    std::shared_ptr<detail::Completion<T>> completion_;
};

}  // namespace services
