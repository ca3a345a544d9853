#pragma once
// A value that one thread publishes once and every thread may read from then on: a reader that sees the
// value also sees everything the publishing thread wrote before publishing it. It lets the account screen's
// start-up check, which ends on a worker thread, hand the services' handles to the main thread without a
// data race. Publishing twice keeps the first value.

#include <atomic>
#include <optional>
#include <utility>

template <class T>
class WriteOnce {
  public:
    WriteOnce() = default;
    // A copy publishes what the original had published, if anything.
    WriteOnce(const WriteOnce& other) {
        if (const T* value = other.Get()) Set(*value);
    }
    WriteOnce& operator=(const WriteOnce&) = delete;

    // Publishes the value; false, and nothing changes, when one was published (or is being) already.
    bool Set(T value) {
        State expected = State::Empty;
        if (!state_.compare_exchange_strong(expected, State::Writing, std::memory_order_acquire))
            return false;
        value_.emplace(std::move(value));
        state_.store(State::Ready, std::memory_order_release);
        return true;
    }
    // The published value, or null while there is none.
    const T* Get() const {
        return state_.load(std::memory_order_acquire) == State::Ready ? &*value_ : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }

  private:
    enum class State : unsigned char { Empty, Writing, Ready };
    std::atomic<State> state_{State::Empty};
    std::optional<T> value_;  // never changes once state_ is Ready
};
