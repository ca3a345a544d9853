#pragma once
// Ends the window's idle sleep early: whatever hands the main thread work that no timer knows of (a
// service result queued for the main thread, a finished task, a scene load) raises it, from any thread.
// A raise stays pending until the next frame begins, so one that comes between a frame and the sleep
// is not lost; the window backend sets what a raise does to a sleeping loop (the headless backend
// never sleeps and sets nothing).

#include <atomic>
#include <functional>
#include <mutex>

namespace engine {

class WakeUp {
  public:
    using Handler = std::function<void()>;

    // Marks work pending and, the first time since the last frame began, runs the handler. Any thread.
    void Raise();
    // True from a Raise until the next frame begins. Any thread.
    bool Pending() const { return pending_.load(); }
    // Called as a frame begins: the work raised before is about to be done.
    void FrameBegins() { pending_.store(false); }
    // What a Raise does besides marking, e.g. push an event into the window's queue; empty for nothing.
    // Once this returns, no call of the previous handler is running or will start.
    void SetHandler(Handler handler);

  private:
    std::atomic<bool> pending_{false};
    std::mutex mutex_;  // held while the handler runs, so that it is never replaced mid-call
    Handler handler_;
};

}  // namespace engine
