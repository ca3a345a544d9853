#include "platform/services/MainThreadQueue.h"

namespace services {

void MainThreadQueue::Post(std::function<void()> call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

void MainThreadQueue::Pump() {
    std::size_t due;
    {
        std::lock_guard lock(mutex_);
        due = calls_.size();
    }
    for (; due > 0; --due) {
        std::function<void()> call;
        {
            std::lock_guard lock(mutex_);
            call = std::move(calls_.front());
            calls_.pop_front();
            ++running_;
        }
        struct Done {
            MainThreadQueue& queue;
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
