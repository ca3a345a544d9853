#pragma once
// Game time, driven by the frame loop so that a test can step it exactly. Scaled time stops at time
// scale 0; fixed steps accumulate scaled time, so none run while paused.

#include <cstdint>

namespace engine {

class Time {
  public:
    float time() const { return static_cast<float>(time_); }
    double timePrecise() const { return time_; }
    float deltaTime() const { return static_cast<float>(delta_); }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    float timeSinceLevelLoad() const { return static_cast<float>(time_ - levelLoadTime_); }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    std::uint64_t frameCount() const { return frame_; }

    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    // Caps the fixed steps of one frame, so that a long stall does not spiral.
    float maximumDeltaTime = 1.0f / 3.0f;

    // Frame loop: advances by one frame of the given real length; returns how many fixed steps are due.
    int BeginFrame(double unscaledSeconds);
    // Frame loop: called before each fixed step's handlers, so fixedTime reads the step's time.
    void BeginFixedStep();
    void LevelLoaded() { levelLoadTime_ = time_; }
    // A scene brought back from aside: its time since load goes on from what it read when it left.
    void LevelResumed(double sinceLoad) { levelLoadTime_ = time_ - sinceLoad; }
    double timeSinceLevelLoadPrecise() const { return time_ - levelLoadTime_; }

  private:
    double time_ = 0, delta_ = 0, unscaledTime_ = 0, unscaledDelta_ = 0;
    double fixedTime_ = 0, fixedAccumulator_ = 0, levelLoadTime_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
