#pragma once
// What the local banner and interstitial share: each is a handle on a record that the provider keeps.
// The provider may die before its ads; a handle then does nothing. Destroy, or the end of the handle,
// removes the record, so no event reaches an ad that is gone.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/services/ads/AdEventArgs.h"
#include "platform/services/ads/AdFailedToLoadEventArgs.h"
#include "platform/services/ads/LoadAdError.h"

namespace services {

class LocalAdsProvider;

enum class LocalAdEvent { Loaded, FailedToLoad, Opening, Closed };

class LocalAd {
  public:
    LocalAd(const LocalAd&) = delete;
    LocalAd& operator=(const LocalAd&) = delete;
    virtual ~LocalAd();

    // Raises the event on the ad's own listeners; the provider calls it on the main thread.
    virtual void Raise(LocalAdEvent event, const std::optional<LoadAdError>& error) = 0;

  protected:
    LocalAd(LocalAdsProvider& provider, std::uint64_t id);

    void RequestLoad();
    bool Loaded() const;
    void SetVisible(bool visible);
    void RequestShow();
    // Removes the record; the handle does nothing from then on.
    void Retire();

    // The four events of either ad kind, raised on the ad.
    template <class Ad>
    static void RaiseOn(Ad& ad, LocalAdEvent event, const std::optional<LoadAdError>& error) {
        switch (event) {
            case LocalAdEvent::Loaded:
                ad.OnAdLoaded.Raise(ad, AdEventArgs());
                break;
            case LocalAdEvent::FailedToLoad: {
                AdFailedToLoadEventArgs args;
                args.loadError = error;
                ad.OnAdFailedToLoad.Raise(ad, args);
                break;
            }
            case LocalAdEvent::Opening:
                ad.OnAdOpening.Raise(ad, AdEventArgs());
                break;
            case LocalAdEvent::Closed:
                ad.OnAdClosed.Raise(ad, AdEventArgs());
                break;
        }
    }

  private:
    LocalAdsProvider* provider() const;

    std::weak_ptr<LocalAdsProvider*> provider_;
    std::uint64_t id_;
};

}  // namespace services
