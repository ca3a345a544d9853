#pragma once
// The shared state behind a Task and its Promise. Internal to the services layer: game code uses Task.
//
// What must stay true: a state ends exactly once; the continuations registered before the end are handed
// to the dispatcher by the thread that ends it, those registered later by the registering thread, and
// none ever runs inline. The dispatcher is held weakly so that a task kept past the services' shutdown
// neither keeps them alive nor runs anything.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/services/Dispatcher.h"
#include "platform/services/Error.h"

namespace services {

enum class TaskStatus { Pending, Completed, Faulted, Canceled };

namespace detail {

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

struct Continuation {
    RunOn where;
    std::function<void()> run;
};

template <class T>
class TaskState {
  public:
    explicit TaskState(std::weak_ptr<Dispatcher> owner) : owner_(std::move(owner)) {}

    TaskStatus Status() const {
        std::lock_guard lock(mutex_);
        return status_;
    }
    // Only after Status() has reported the end: the state no longer changes then.
    const std::optional<Stored<T>>& Result() const { return result_; }
    const std::optional<Error>& Fault() const { return fault_; }
    const std::weak_ptr<Dispatcher>& Owner() const { return owner_; }

    // Ends the task; false (and nothing changes) when it has ended already.
    bool Finish(TaskStatus status, std::optional<Stored<T>> result, std::optional<Error> fault) {
        std::vector<Continuation> continuations;
        {
            std::lock_guard lock(mutex_);
            if (status_ != TaskStatus::Pending) return false;
            status_ = status;
            result_ = std::move(result);
            fault_ = std::move(fault);
            continuations.swap(continuations_);
        }
        if (auto dispatcher = owner_.lock()) {
            for (Continuation& c : continuations) dispatcher->Dispatch(c.where, std::move(c.run));
            dispatcher->TaskEnded();
        }
        return true;
    }

    void Attach(Continuation continuation) {
        {
            std::lock_guard lock(mutex_);
            if (status_ == TaskStatus::Pending) {
                continuations_.push_back(std::move(continuation));
                return;
            }
        }
        if (auto dispatcher = owner_.lock())
            dispatcher->Dispatch(continuation.where, std::move(continuation.run));
    }

  private:
    mutable std::mutex mutex_;
    TaskStatus status_ = TaskStatus::Pending;
    std::optional<Stored<T>> result_;
    std::optional<Error> fault_;
    std::vector<Continuation> continuations_;
    std::weak_ptr<Dispatcher> owner_;
};

// The producer's side of one task. Counts as pending with the dispatcher from creation to the end, and
// ends the task as cancelled when it is destroyed without having ended it: no task is left hanging.
template <class T>
class Completion {
  public:
    explicit Completion(const std::shared_ptr<Dispatcher>& dispatcher)
        : state_(std::make_shared<TaskState<T>>(dispatcher)) {
        dispatcher->TaskStarted();
    }
    ~Completion() { Cancel(); }
    Completion(const Completion&) = delete;
    Completion& operator=(const Completion&) = delete;

    const std::shared_ptr<TaskState<T>>& State() const { return state_; }
    bool Complete(Stored<T> value) {
        return state_->Finish(TaskStatus::Completed, std::move(value), std::nullopt);
    }
    bool Fail(Error cause) {
        return state_->Finish(TaskStatus::Faulted, std::nullopt, Error::Aggregate({std::move(cause)}));
    }
    bool Cancel() { return state_->Finish(TaskStatus::Canceled, std::nullopt, std::nullopt); }

  private:
    std::shared_ptr<TaskState<T>> state_;
};

}  // namespace detail
}  // namespace services
