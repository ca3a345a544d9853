#pragma once
// The offline provider's banner: shown once loaded unless hidden; drawn by the provider's placeholder.

#include "platform/services/ads/BannerView.h"
#include "platform/services/ads/embedded/LocalAd.h"

namespace services {

class LocalBannerView final : public BannerView, public LocalAd {
  public:
    LocalBannerView(LocalAdsProvider& provider, std::uint64_t id) : LocalAd(provider, id) {}

    void LoadAd(const AdRequest&) override { RequestLoad(); }
    void Show() override { SetVisible(true); }
    void Hide() override { SetVisible(false); }
    void Destroy() override { Retire(); }
    void Raise(LocalAdEvent event, const std::optional<LoadAdError>& error) override {
        RaiseOn(*this, event, error);
    }
};

}  // namespace services
