#pragma once
// What the program tells the game scene's builder: settings from the command line and the services it
// chose, which change what the scene holds.

#include "platform/services/ads/AdUnitIds.h"

class DealRequest;

namespace services {
class AdsProvider;
}

struct GameOptions {
    bool debug = false;                    // the diagnostic controls are part of the menu
    services::AdsProvider* ads = nullptr;  // none: the ad manager logs that it has no provider
    services::AdUnitIds adUnitIds;
    DealRequest* deal = nullptr;  // none: every deal at random
};
