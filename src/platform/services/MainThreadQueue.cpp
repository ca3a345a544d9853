/*
 * Carries calls from posting threads to the thread that pumps. One mutex guards the calls and the
 * running count, another the wake-up; queued calls run with neither held, so they may post again.
 */
#include "platform/services/MainThreadQueue.h"

namespace services {

void MainThreadQueue::Post(std::function<void()> call) {
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    Notify();
}

void MainThreadQueue::SetWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(wakeUpMutex_);
    wakeUp_ = std::move(wakeUp);
}

void MainThreadQueue::Notify() {
    // The wake-up runs under this non-recursive lock, so it must not call Post, Notify or
    // SetWakeUp.
    std::lock_guard lock(wakeUpMutex_);
    if (wakeUp_) wakeUp_();
}

void MainThreadQueue::Pump() {
    std::size_t due;
    {
        std::lock_guard lock(mutex_);
        // Fixed before the loop, so a call that reposts itself cannot keep this Pump going
        // forever.
        due = calls_.size();
    }
    for (; due > 0; --due) {
        std::function<void()> call;
        {
            std::lock_guard lock(mutex_);
            call = std::move(calls_.front());
            calls_.pop_front();
            // Raised under the same lock as the removal, so Pending never misses a call about to
            // run.
            ++running_;
        }
        struct Done {
            MainThreadQueue& queue;
            // Lowers the count even when the call throws.
            ~Done() {
                std::lock_guard lock(queue.mutex_);
                --queue.running_;
            }
        } done{*this};
        call();
    }
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return calls_.size() + running_;
}

}  // namespace services
