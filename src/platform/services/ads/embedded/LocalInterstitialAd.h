/*
 * Adapts the interstitial interface to the shared LocalAd base: load, show and destroy calls go to
 * its request methods with the AdRequest ignored, and events return through Raise, which hands
 * RaiseOn this object in its concrete type.
 */
#pragma once
// The offline provider's interstitial: shown as the provider's full-screen placeholder.

#include "platform/services/ads/InterstitialAd.h"
#include "platform/services/ads/embedded/LocalAd.h"

namespace services {

class LocalInterstitialAd final : public InterstitialAd, public LocalAd {
  public:
    LocalInterstitialAd(LocalAdsProvider& provider, std::uint64_t id) : LocalAd(provider, id) {}

    void LoadAd(const AdRequest&) override { RequestLoad(); }
    bool IsLoaded() const override { return Loaded(); }
    void Show() override { RequestShow(); }
    void Destroy() override { Retire(); }
    void Raise(LocalAdEvent event, const std::optional<LoadAdError>& error) override {
        RaiseOn(*this, event, error);
    }
};

}  // namespace services
