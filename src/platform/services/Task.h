#pragma once
// The result of an asynchronous service call: pending, then completed with a result, faulted with an
// Error, or cancelled. Poll it once per frame, or continue it: ContinueWithOnMainThread runs a function
// on the main thread (at a MainThreadQueue::Pump) once the task has ended, whichever thread ended it.
//
// IsCompleted() is true once the task has ended in any of the three ways, so that a routine waiting for
// it also wakes on a failure; IsCompletedSuccessfully() tells a result apart. A faulted task's
// Exception() is an aggregate error whose inner errors are the causes.
//
// Error style of the services (interfaces and every backend): a failure is a Task fault carrying an Error
// with a code and a message; no exception crosses the API. A backend's worker may throw inside itself
// and turns what it catches into the fault. Only misuse of a Task (an empty one) throws.
//
// A Task is a cheap handle; copies share the state. A default-constructed Task is empty (Valid() false)
// and every query on it throws std::logic_error.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/services/TaskState.h"

namespace services {

template <class T>
class Task {
  public:
    using ResultType = T;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    // False for a default-constructed task.
    bool Valid() const { return state_ != nullptr; }
    // Pending, Completed, Faulted or Canceled.
    TaskStatus Status() const { return State().Status(); }
    // True once the task has ended: completed, faulted or cancelled.
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    // True once the task has ended with a result.
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }
    // True once the task has ended with an error.
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    // True once the task has been cancelled.
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

    // The result of a successfully completed task; throws std::logic_error in every other state.
    template <class U = T>
    requires(!std::is_void_v<U>) const U& Result() const {
        RequireSuccess();
        return *state_->Result();
    }
    // The error of a faulted task (an aggregate of the causes); nullptr in every other state.
    const Error* Exception() const { return IsFaulted() ? &*state_->Fault() : nullptr; }

    // Runs fn(task) on the main thread once this task has ended, never inline. Returns a task of fn's
    // result; if fn throws, that task faults with the exception's text. fn must be copyable.
    template <class F>
    auto ContinueWithOnMainThread(F fn) const {
        return Continue(RunOn::MainThread, std::move(fn));
    }
    // As ContinueWithOnMainThread, but fn runs on the services' worker thread. Such a continuation must
    // not touch game state: it may only set handles that the main thread reads.
    template <class F>
    auto ContinueWith(F fn) const {
        return Continue(RunOn::Worker, std::move(fn));
    }

  private:
    const detail::TaskState<T>& State() const {
        if (!state_) throw std::logic_error("Query on an empty services::Task");
        return *state_;
    }

    void RequireSuccess() const {
        switch (Status()) {
            case TaskStatus::Completed:
                return;
            case TaskStatus::Pending:
                throw std::logic_error("Result() of a task that is still pending");
            case TaskStatus::Canceled:
                throw std::logic_error("Result() of a task that was cancelled");
            case TaskStatus::Faulted:
                break;
        }
        throw std::logic_error("Result() of a faulted task: " + state_->Fault()->ToString());
    }

    template <class F>
    auto Continue(RunOn where, F fn) const {
        using R = std::invoke_result_t<F&, const Task<T>&>;
        std::shared_ptr<Dispatcher> dispatcher = State().Owner().lock();
        if (!dispatcher) {
            // The services have shut down: nothing will run the continuation.
            auto ended = std::make_shared<detail::TaskState<R>>(std::weak_ptr<Dispatcher>());
            ended->Finish(TaskStatus::Canceled, std::nullopt, std::nullopt);
            return Task<R>(ended);
        }
        auto next = std::make_shared<detail::Completion<R>>(dispatcher);
        Task<R> continued(next->State());
        state_->Attach({where, [self = *this, fn = std::move(fn), next]() mutable { Run(fn, self, *next); }});
        return continued;
    }

    template <class F, class R>
    static void Run(F& fn, const Task<T>& self, detail::Completion<R>& next) {
        try {
            if constexpr (std::is_void_v<R>) {
                fn(self);
                next.Complete({});
            } else {
                next.Complete(fn(self));
            }
        } catch (const std::exception& e) {
            next.Fail(Error::General(std::string("A task continuation threw: ") + e.what()));
        } catch (...) {
            next.Fail(Error::General("A task continuation threw a non-standard exception"));
        }
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace services
