#pragma once
// One thread that runs jobs in the order they were handed in (in the browser, which has no threads, the
// main thread runs them as they come). Services keep their own so that, for
// example, database writes reach the disk in the order the game issued them.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace services {

class WorkerThread {
  public:
    WorkerThread();
    // Runs the jobs still queued, then joins the thread.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Queues a job; a job must not throw. After Stop the job is dropped (destroyed unrun).
    void Run(std::function<void()> job);
    // Runs the jobs still queued and joins; later jobs are dropped. Idempotent; not from the worker itself.
    void Stop();

  private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    bool draining_ = false;  // the page's jobs are being run (no thread there)
    std::thread thread_;
};

}  // namespace services
