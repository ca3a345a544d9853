#pragma once
// The one owner of a coroutine's frame: the frame is destroyed with its owner, moved with it, never
// copied, so a coroutine type that holds one needs no handle code of its own. Release hands the frame to
// whoever runs it from then on (a scheduler), which must destroy it.

#include <utility>

#include "platform/engine/Coroutine.h"

namespace engine {

template <class Promise>
class OwnedCoroutine {
  public:
    using Handle = coro::coroutine_handle<Promise>;

    OwnedCoroutine() = default;
    explicit OwnedCoroutine(Handle handle) : handle_(handle) {}
    OwnedCoroutine(OwnedCoroutine&& other) noexcept : handle_(other.Release()) {}
    OwnedCoroutine& operator=(OwnedCoroutine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = other.Release();
        }
        return *this;
    }
    OwnedCoroutine(const OwnedCoroutine&) = delete;
    OwnedCoroutine& operator=(const OwnedCoroutine&) = delete;
    ~OwnedCoroutine() { Destroy(); }

    // The frame, still owned here; null after a move or a Release.
    Handle get() const { return handle_; }
    // Gives up the frame without destroying it.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

}  // namespace engine
