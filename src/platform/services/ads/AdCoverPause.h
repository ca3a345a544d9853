#pragma once
// Stops the game clock while a full-screen ad covers the game, as a phone pauses an app that another
// screen covers. The time scale found when the ad came up is put back when it goes, unless someone set
// another one meanwhile: they have the last word.

#include <optional>

namespace services {

class AdCoverPause {
  public:
    // Called whenever the cover may have changed (every frame will do).
    void Follow(bool covered, float& timeScale) {
        if (covered && !pausedFrom_) {
            pausedFrom_ = timeScale;
            timeScale = 0;
        } else if (!covered && pausedFrom_) {
            if (timeScale == 0) timeScale = *pausedFrom_;
            pausedFrom_.reset();
        }
    }

  private:
    std::optional<float> pausedFrom_;  // the time scale in force when the cover came
};

}  // namespace services
