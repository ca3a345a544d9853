#pragma once
// The placement provider's interstitial: loaded once the API is ready, shown as an ad break.

#include "platform/services/ads/InterstitialAd.h"
#include "platform/services/ads/placement/PlacementAd.h"

namespace services {

class PlacementInterstitialAd final : public InterstitialAd, public PlacementAd {
  public:
    PlacementInterstitialAd(const std::shared_ptr<AdPlacementProvider*>& provider, int id)
        : PlacementAd(provider, id) {}

    void LoadAd(const AdRequest&) override {
        if (AdPlacementProvider* p = provider()) p->LoadInterstitial(id());
    }
    bool IsLoaded() const override {
        AdPlacementProvider* p = provider();
        return p && p->IsLoaded(id());
    }
    // A break between games.
    void Show() override { ShowAt(AdMoment::AfterWin); }
    void ShowAt(AdMoment moment) override {
        if (AdPlacementProvider* p = provider()) p->ShowInterstitial(id(), moment);
    }
    void Destroy() override { Retire(); }
};

}  // namespace services
