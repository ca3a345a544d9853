#pragma once
// How the offline ads provider answers. A test makes loads fill or fail through these; they are read
// when a load completes, so a change answers every load that completes after it.

namespace services {

enum class AdKind { Banner, Interstitial };

// Fill by the fill rate, or answer every load of a kind with a fill or a failure.
enum class LoadAnswer { ByFillRate, Fill, Fail };

struct LocalAdsSettings {
    double loadSeconds = 0.5;  // from LoadAd to its loaded or failed event
    double fillRate = 1.0;     // chance that a load fills, 0 to 1
    LoadAnswer bannerAnswer = LoadAnswer::ByFillRate;
    LoadAnswer interstitialAnswer = LoadAnswer::ByFillRate;
    double bannerRefreshSeconds = 60;  // a loaded banner loads again after this long; 0: never
    double closeDelaySeconds = 3;      // before the interstitial's close control works
    // Stop the game clock (time scale 0) while an interstitial covers the screen, as a phone pauses an
    // app that another screen covers. The time scale found at the show is put back at the close.
    bool pauseGameWhileShowing = true;
};

}  // namespace services
