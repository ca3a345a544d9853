#pragma once
// The ads of the page the game runs in (the browser build only): the ad placement API's when the page
// names a publisher id (web/ads-config.js), else none, and the caller keeps the game's own.

#include <memory>

#include "platform/services/ads/AdsProvider.h"

namespace engine {
class Engine;
}

namespace services {

std::unique_ptr<AdsProvider> CreatePageAdsProvider(engine::Engine& engine);

}  // namespace services
