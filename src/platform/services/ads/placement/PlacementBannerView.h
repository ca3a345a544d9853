/*
 * Passes the BannerView calls on to the provider under the banner's id; once the provider has gone
 * or Destroy has retired the handle, they do nothing.
 */
#pragma once
// The placement provider's banner: a slot at the bottom of the page.

#include "platform/services/ads/BannerView.h"
#include "platform/services/ads/placement/PlacementAd.h"

namespace services {

class PlacementBannerView final : public BannerView, public PlacementAd {
  public:
    PlacementBannerView(const std::shared_ptr<AdPlacementProvider*>& provider, int id)
        : PlacementAd(provider, id) {}

    // The request's content is not used: the provider gets the id alone.
    void LoadAd(const AdRequest&) override {
        if (AdPlacementProvider* p = provider()) p->LoadBanner(id());
    }
    void Show() override { SetShown(true); }
    void Hide() override { SetShown(false); }
    void Destroy() override { Retire(); }

  private:
    void SetShown(bool shown) {
        if (AdPlacementProvider* p = provider()) p->ShowBanner(id(), shown);
    }
};

}  // namespace services
