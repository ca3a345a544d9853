#pragma once
// A step of the hosted clients' work that may wait for a server's answer: a coroutine that starts when
// it is awaited (or when the transport runs it) and hands its result or exception to its awaiter. On
// the desktop the transport answers at once on its own thread, so a call runs to its end without
// suspending; in the browser it suspends at each request and resumes when the page's fetch answers.
// A call is owned by whoever holds it and must outlive its run: awaiting keeps the awaited call in the
// awaiting frame, and the transport keeps the calls it runs.

#include <exception>
#include <optional>
#include <utility>

#include "platform/engine/Coroutine.h"
#include "platform/engine/OwnedCoroutine.h"

namespace services {

template <class T>
class RestCall;

namespace detail {

// What the promise types of RestCall<T> and RestCall<void> share: the awaiter to resume and the fault.
// No symmetric transfer (the browser's WebAssembly may lack tail calls): an awaited call runs inside
// its awaiter's await_suspend, and only a call that suspended there resumes its awaiter at its end.
struct RestCallPromiseBase {
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        void await_suspend(engine::coro::coroutine_handle<Promise> done) noexcept {
            RestCallPromiseBase& promise = done.promise();
            // The awaiter may destroy this frame: nothing of it is touched after the resume.
            if (promise.suspended && promise.continuation) promise.continuation.resume();
        }
        void await_resume() noexcept {}
    };

    engine::coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { fault = std::current_exception(); }
    void Rethrow() const {
        if (fault) std::rethrow_exception(fault);
    }

    engine::coro::coroutine_handle<> continuation;
    bool suspended = false;  // the call waited before its end, so its awaiter waits on it
    std::exception_ptr fault;
};

template <class T>
struct RestCallPromise : RestCallPromiseBase {
    RestCall<T> get_return_object();
    void return_value(T value) { result = std::move(value); }
    T Take() {
        Rethrow();
        return std::move(*result);
    }
    std::optional<T> result;
};

template <>
struct RestCallPromise<void> : RestCallPromiseBase {
    RestCall<void> get_return_object();
    void return_void() {}
    void Take() const { Rethrow(); }
};

}  // namespace detail

template <class T>
class [[nodiscard]] RestCall {
  public:
    using promise_type = detail::RestCallPromise<T>;
    using Handle = engine::coro::coroutine_handle<promise_type>;

    explicit RestCall(Handle handle) : coroutine_(handle) {}

    // Runs the call from its start until its end or its first wait; only for a call nobody awaits.
    void Start() { coroutine_.get().resume(); }
    bool Done() const { return coroutine_.get().done(); }
    // The result of a call that is done; rethrows what the call threw.
    T Result() { return coroutine_.get().promise().Take(); }

    bool await_ready() const noexcept { return false; }
    bool await_suspend(engine::coro::coroutine_handle<> awaiter) {
        Handle call = coroutine_.get();
        call.promise().continuation = awaiter;
        call.resume();
        if (call.done()) return false;  // ended at once: the awaiter goes on
        call.promise().suspended = true;
        return true;
    }
    T await_resume() { return coroutine_.get().promise().Take(); }

  private:
    engine::OwnedCoroutine<promise_type> coroutine_;
};

namespace detail {

template <class T>
RestCall<T> RestCallPromise<T>::get_return_object() {
    return RestCall<T>(RestCall<T>::Handle::from_promise(*this));
}

inline RestCall<void> RestCallPromise<void>::get_return_object() {
    return RestCall<void>(RestCall<void>::Handle::from_promise(*this));
}

}  // namespace detail

}  // namespace services
