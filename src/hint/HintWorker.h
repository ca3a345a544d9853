#pragma once
// Runs one hint search at a time on a thread of its own, so that no frame waits for the solver. The
// main thread starts it, polls it once per frame and takes the answer; a cancel stops the search at its
// next check (every thousand states or so) and joins the thread, so that none is left running.

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "hint/HintSearch.h"

class HintWorker {
  public:
    HintWorker() = default;
    // A copy (of a component that owns one) starts idle: a search belongs to the one that started it.
    HintWorker(const HintWorker&) : HintWorker() {}
    HintWorker& operator=(const HintWorker&) = delete;
    ~HintWorker() { Cancel(); }

    // Cancels a search still running, then starts this one.
    void Start(const solver::Position& table, std::vector<std::optional<solver::Position>> earlier,
               const HintSearch::Budget& budget, const HintAnswer& known = {});
    // Stops the search and joins its thread; its answer is dropped. Nothing happens when none runs.
    void Cancel();
    // Whether a search has been started and its answer not yet taken.
    bool Busy() const { return thread_.joinable(); }
    // The answer once the search has finished (joining its thread), else nothing.
    std::optional<HintAnswer> Take();

  private:
    std::thread thread_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    HintAnswer answer_;  // written by the worker before it sets done_
};
