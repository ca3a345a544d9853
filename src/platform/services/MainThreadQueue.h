#pragma once
// Work handed to the main thread: any thread posts, the frame loop pumps once per frame on the main
// thread. This is the only way a result computed elsewhere reaches game state.

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace services {

class MainThreadQueue {
  public:
    // Queues a call for the next Pump; safe from any thread.
    void Post(std::function<void()> call);
    // Runs, in order, the calls queued before this Pump began; later ones wait for the next Pump.
    // A call that throws propagates, and the calls after it stay queued.
    void Pump();
    // Calls queued or running; safe from any thread.
    std::size_t Pending() const;

  private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> calls_;
    std::size_t running_ = 0;
};

}  // namespace services
