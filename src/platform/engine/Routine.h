#pragma once
// Stepped routines: C++20 coroutines that wait on game time, on a condition or for the next frame.
//
//   engine::Routine Deal() { for (...) { co_await engine::WaitForSeconds{0.05f}; ... } }
//   StartCoroutine(Deal());   // runs at once up to its first wait
//
// A routine belongs to the component that started it and ends with it. Between frames the scheduler
// resumes every routine whose wait is over: WaitForSeconds counts scaled game time (nothing advances at
// time scale 0); WaitUntil tests its condition once per frame; NextFrame resumes on the next frame.

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/engine/Coroutine.h"
#include "platform/engine/OwnedCoroutine.h"

namespace engine {

struct WaitForSeconds {
    float seconds = 0;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct NextFrame {};

class Routine {
  public:
    struct promise_type {
        enum class Wait { Frame, Seconds, Until };
        Wait wait = Wait::Frame;
        float seconds = 0;
        std::function<bool()> condition;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        coro::suspend_always await_transform(WaitForSeconds w) {
            wait = Wait::Seconds;
            seconds = w.seconds;
            return {};
        }
        coro::suspend_always await_transform(WaitUntil w) {
            wait = Wait::Until;
            condition = std::move(w.condition);
            return {};
        }
        coro::suspend_always await_transform(NextFrame) {
            wait = Wait::Frame;
            return {};
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;

    // Hands the coroutine over to the scheduler.
    Handle Release() { return coroutine_.Release(); }

  private:
    explicit Routine(Handle handle) : coroutine_(handle) {}
    OwnedCoroutine<promise_type> coroutine_;
};

}  // namespace engine
