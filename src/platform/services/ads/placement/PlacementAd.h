#pragma once
// What the placement provider's banner and interstitial share: a handle on a record the provider keeps.
// The provider may go before its ads; a handle then does nothing. Destroy, or the end of the handle,
// removes the record, so no answer reaches an ad that is gone.

#include <memory>

#include "platform/services/ads/placement/AdPlacementProvider.h"

namespace services {

class PlacementAd {
  public:
    PlacementAd(const PlacementAd&) = delete;
    PlacementAd& operator=(const PlacementAd&) = delete;
    virtual ~PlacementAd() { Retire(); }

  protected:
    PlacementAd(const std::shared_ptr<AdPlacementProvider*>& provider, int id)
        : provider_(provider), id_(id) {}

    // The provider while it lives, else nullptr.
    AdPlacementProvider* provider() const {
        std::shared_ptr<AdPlacementProvider*> alive = provider_.lock();
        return alive ? *alive : nullptr;
    }
    int id() const { return id_; }
    void Retire() {
        if (AdPlacementProvider* p = provider()) p->Forget(id_);
        provider_.reset();
    }

  private:
    std::weak_ptr<AdPlacementProvider*> provider_;
    int id_;
};

}  // namespace services
