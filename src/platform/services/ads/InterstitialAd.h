#pragma once
// A full-screen ad, made by an AdsProvider with an ad unit id. IsLoaded turns true when a load succeeds
// and false once the ad has been shown; Show does nothing unless it is loaded. Destroy releases it for
// good; the object itself is owned by whoever asked for it.

#include "platform/services/ads/AdEvent.h"
#include "platform/services/ads/AdEventArgs.h"
#include "platform/services/ads/AdFailedToLoadEventArgs.h"
#include "platform/services/ads/AdRequest.h"

namespace services {

// Where in play an interstitial is asked for. Providers that place their breaks by kind tell them apart
// with it; the others show the same ad either way.
enum class AdMoment { NewGame, AfterWin };

class InterstitialAd {
  public:
    InterstitialAd() = default;
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;
    virtual ~InterstitialAd() = default;

    AdEvent<InterstitialAd, AdEventArgs> OnAdLoaded;
    AdEvent<InterstitialAd, AdFailedToLoadEventArgs> OnAdFailedToLoad;
    AdEvent<InterstitialAd, AdEventArgs> OnAdOpening;  // it covers the screen
    AdEvent<InterstitialAd, AdEventArgs> OnAdClosed;   // the player closed it

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void ShowAt(AdMoment) { Show(); }
    virtual void Destroy() = 0;
};

}  // namespace services
