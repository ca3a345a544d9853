#pragma once
// Work handed to the main thread: any thread posts, the frame loop pumps once per frame on the main
// thread. This is the only way a result computed elsewhere reaches game state. Every post (and every
// Notify) runs the wake-up the frame loop set, so that a loop asleep with nothing to draw comes for it.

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
    // What wakes the frame loop; runs on the posting thread, after the call is queued. Empty: nothing.
    // Once this returns, the previous one is not running and will not start.
    void SetWakeUp(std::function<void()> wakeUp);
    // Runs the wake-up for news that the main thread polls rather than receives (a task that ended).
    void Notify();

  private:
    mutable std::mutex mutex_;
    std::mutex wakeUpMutex_;  // held while the wake-up runs, so that it is never replaced mid-call
    std::function<void()> wakeUp_;
    std::deque<std::function<void()>> calls_;
    std::size_t running_ = 0;
};

}  // namespace services
