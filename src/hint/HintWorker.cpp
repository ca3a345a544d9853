/*
 * Passes a search to a thread and its answer back: the release store to done_ pairs with the
 * acquire load in Take.
 */
#include "hint/HintWorker.h"

#include <utility>

void HintWorker::Start(const solver::Position& table, std::vector<std::optional<solver::Position>> earlier,
                       const HintSearch::Budget& budget, const HintAnswer& known) {
    // The old thread is joined before the flags are reset, so it can't miss its cancel.
    Cancel();
    cancel_.store(false);
    done_.store(false);
    // Captures copies, so the caller's tables may change meanwhile.
    thread_ = std::thread([this, table, earlier = std::move(earlier), budget, known] {
        answer_ = HintSearch::Find(table, earlier, budget, &cancel_, &known);
        done_.store(true, std::memory_order_release);
    });
}

void HintWorker::Cancel() {
    if (!thread_.joinable()) return;
    cancel_.store(true);
    thread_.join();
}

std::optional<HintAnswer> HintWorker::Take() {
    if (!thread_.joinable() || !done_.load(std::memory_order_acquire)) return std::nullopt;
    thread_.join();
    return answer_;
}
