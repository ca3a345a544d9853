#include "platform/services/WorkerThread.h"

namespace services {

#ifdef __EMSCRIPTEN__
// The page has no threads: the jobs run on the main thread, at once and in the order they came; a job
// handed in by a running job runs when that one has ended, as it would behind it on a thread.
WorkerThread::WorkerThread() = default;

WorkerThread::~WorkerThread() { Stop(); }

void WorkerThread::Run(std::function<void()> job) {
    if (stopping_) return;
    jobs_.push_back(std::move(job));
    if (draining_) return;
    draining_ = true;
    while (!jobs_.empty()) {
        std::function<void()> next = std::move(jobs_.front());
        jobs_.pop_front();
        next();
    }
    draining_ = false;
}

void WorkerThread::Stop() { stopping_ = true; }

#else
WorkerThread::WorkerThread() : thread_([this] { Loop(); }) {}

WorkerThread::~WorkerThread() { Stop(); }

void WorkerThread::Run(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;  // job is destroyed on return, after the lock is released
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerThread::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}
#endif

}  // namespace services
