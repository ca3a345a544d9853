#pragma once
// The mobile ads SDK as the game sees it. Every event of the ads it makes, and the completion of
// Initialize, reach the game on the main thread.

#include <functional>
#include <memory>
#include <string>

#include "platform/services/ads/AdPosition.h"
#include "platform/services/ads/AdSize.h"
#include "platform/services/ads/BannerView.h"
#include "platform/services/ads/InterstitialAd.h"

namespace services {

class AdsProvider {
  public:
    AdsProvider() = default;
    AdsProvider(const AdsProvider&) = delete;
    AdsProvider& operator=(const AdsProvider&) = delete;
    virtual ~AdsProvider() = default;

    // Starts the SDK; onComplete runs once it is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // iOS only: pause the app while it is in the background.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual std::unique_ptr<BannerView> CreateBannerView(std::string adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(std::string adUnitId) = 0;
};

}  // namespace services
