#pragma once
// What the page says about its ads besides the publisher id.

#include <string>

namespace services {

struct AdPlacementSettings {
    // The banner's ad slot of the publisher's account; none: no banner is asked for.
    std::string bannerSlot;
    // One break before the game, the first time the ads start.
    bool preroll = true;
};

}  // namespace services
