#pragma once
// A banner ad on the screen, made by an AdsProvider with an ad unit id, a size and a position. A banner
// is shown as soon as it has loaded, unless it has been hidden. Destroy releases it for good; the
// object itself is owned by whoever asked for it.

#include "platform/services/ads/AdEvent.h"
#include "platform/services/ads/AdEventArgs.h"
#include "platform/services/ads/AdFailedToLoadEventArgs.h"
#include "platform/services/ads/AdRequest.h"

namespace services {

class BannerView {
  public:
    BannerView() = default;
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;
    virtual ~BannerView() = default;

    AdEvent<BannerView, AdEventArgs> OnAdLoaded;
    AdEvent<BannerView, AdFailedToLoadEventArgs> OnAdFailedToLoad;
    AdEvent<BannerView, AdEventArgs> OnAdOpening;  // the player pressed the banner
    AdEvent<BannerView, AdEventArgs> OnAdClosed;   // the player came back from it

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

}  // namespace services
