#pragma once
// The game's advertising: a banner at the bottom of the screen inside the ad area, and interstitials
// after every win and after every fourth new game from the menu.
//
// One instance works for the whole run. The first one made becomes MyAdmobObj and survives every
// scene load, together with the ad area under its object; the copies that come with later loads remove
// themselves at once. The kept instance lays the ad area out when it is made, starts the ads provider at
// its scene start, and keeps an interstitial loaded or on its way: a failed load, or an ask that finds
// none ready, requests a new one 50 seconds later (at most one such request pending).
//
// The scene supplies the provider (adsProvider) and the ad unit ids; scenes/AdsObjects builds it all.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/services/ads/AdUnitIds.h"
#include "platform/services/ads/AdsProvider.h"

namespace engine {
class RectTransform;
}

class AdManager : public engine::Behaviour<AdManager> {
  public:
    AdManager() = default;
    // A copy takes what the scene supplies; it has no ads and no found objects of its own.
    AdManager(const AdManager& other);

    // Menu new games counted so far, over the whole run.
    std::int32_t adCounter = 0;
    // The kept instance; callers reach the ad manager through it. None until the first one is made.
    static inline engine::Ref<AdManager> MyAdmobObj;
    // The banner's provider name; with "Google", SetAdCanvas shows and hides the banner with the ad area.
    std::string IsBanner = "Admob";

    // Supplied by the scene.
    services::AdsProvider* adsProvider = nullptr;
    services::AdUnitIds adUnitIds;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the interstitial when adCounter is a multiple of 4 and one is loaded.
    void ShowInterstitial();
    // Shows the interstitial when one is loaded, whatever adCounter holds.
    void ShowInterstitialForce();
    // A menu new game: counts it, then ShowInterstitial.
    void GecisReklamiCikarma();
    // Requests an interstitial at once unless one is loaded.
    void myshowinter();
    // Switches the ad area on or off.
    void SetAdCanvas(bool V);
    // Shows the banner if the ad area exists and is switched on.
    void ShowBaner();

    void HandleAdLoaded(services::BannerView& sender, const services::AdEventArgs& args);
    void HandleAdFailedToLoad(services::BannerView& sender, const services::AdFailedToLoadEventArgs& args);
    void HandleAdOpened(services::BannerView& sender, const services::AdEventArgs& args);
    void HandleAdClosed(services::BannerView& sender, const services::AdEventArgs& args);
    void HandleInterstitialLoaded(services::InterstitialAd& sender, const services::AdEventArgs& args);
    void HandleInterstitialFailedToLoad(services::InterstitialAd& sender,
                                        const services::AdFailedToLoadEventArgs& args);
    void HandleInterstitialOpened(services::InterstitialAd& sender, const services::AdEventArgs& args);
    void HandleInterstitialClosed(services::InterstitialAd& sender, const services::AdEventArgs& args);

    // For the state dump: the retry flag, the first banner's handling, whether an interstitial waits.
    bool Invoked() const { return IsInvoked; }
    bool OnSAdsShow() const { return MyOnSAdsShow; }
    bool InterstitialLoaded() const;

  private:
    void RequestBanner();
    void RequestInterstitial();
    services::AdRequest CreateAdRequest() const;

    bool HasProvider() const;
    void ShowOrRequestLater(engine::LogLevel notReadyLevel, services::AdMoment moment);
    void RequestInterstitialLater();
    void LayOutAdArea();
    engine::GameObject* FindAdObject(std::string_view name) const;
    engine::RectTransform* FindAdLayout(std::string_view name) const;

    std::unique_ptr<services::BannerView> bannerView;
    std::unique_ptr<services::InterstitialAd> interstitial;
    engine::Ref<engine::GameObject> AdsCanvas;
    engine::Ref<engine::GameObject> FullBGr;
    bool HasCreateBannerView = false;  // set once RequestBanner has made the banner view
    bool IsInvoked = false;            // a delayed RequestInterstitial is pending
    bool MyOnSAdsShow = false;         // the banner's first load has been handled
};
