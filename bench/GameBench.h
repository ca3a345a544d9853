#pragma once
// The game scene on a headless engine, dealt and settled, for benchmarks.

#include <memory>

#include "platform/engine/Engine.h"

namespace bench {

class GameBench {
public:
    GameBench();
    void Frame() { engine_->Frame(1.0 / 60.0); }
    // Gives every stock card a card object on the waste, as if all had been drawn.
    void LayOutStock();
    int CardObjects() const;
    engine::Engine& engine() { return *engine_; }

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bench
