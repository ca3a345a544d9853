#pragma once
// The two ad unit ids the ad network issues for the app, as settings. The defaults are the network's
// public test units, which always serve test ads and never pay.

#include <string>

namespace services {

struct AdUnitIds {
    std::string banner = "ca-app-pub-3940256099942544/6300978111";
    std::string interstitial = "ca-app-pub-3940256099942544/1033173712";
};

}  // namespace services
