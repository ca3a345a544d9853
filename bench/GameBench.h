#pragma once
// The game scene on a headless engine, dealt and settled, for benchmarks.

#include <memory>

#include "platform/engine/Engine.h"

namespace services {
class LocalAdsProvider;
}

namespace bench {

class GameBench {
  public:
    // With ads, the offline provider's banner is up (and not refreshed) before the first measured frame.
    explicit GameBench(bool withAds = false);
    ~GameBench();
    void Frame() { engine_->Frame(1.0 / 60.0); }
    // Gives every stock card a card object on the waste, as if all had been drawn.
    void LayOutStock();
    int CardObjects() const;
    bool BannerShown() const;
    engine::Engine& engine() { return *engine_; }

  private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<services::LocalAdsProvider> ads_;
};

}  // namespace bench
