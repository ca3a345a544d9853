#pragma once
// The advertising objects of the game scene: the ad manager's object with the ad area under it, so that
// the area survives scene loads with the kept instance (the copies built by later loads go away with
// their ad manager).
//
//   AdManager                 AdManager (its provider and ad unit ids set here)
//   └ AdsCanvas               Canvas in screen pixels, over the game; off until the first banner is in
//     └ MyAdsBaner            the strip along the bottom that reserves the banner's height
//       ├ FullAdsBg           its background; takes presses, so none reach the table under the banner
//       └ AdsLine             a thin line along the strip's top edge
//         └ AdsLineColor      the line's colour
//
// The ad manager sizes the strip and the line when it is made, from the screen at that moment.

#include "platform/services/ads/AdUnitIds.h"

class AdManager;

namespace engine {
class Scene;
}

namespace services {
class AdsProvider;
}

class AdsObjects {
  public:
    static constexpr int kSortingOrder = 100;  // above the game's canvases, below the ads themselves

    // Builds the objects into the scene under construction and returns the ad manager on them.
    static AdManager& Build(engine::Scene& scene, services::AdsProvider* provider,
                            const services::AdUnitIds& adUnitIds = {});
};
