#include "platform/engine/Time.h"

#include <algorithm>

namespace engine {

int Time::BeginFrame(double unscaledSeconds) {
    ++frame_;
    unscaledDelta_ = std::max(0.0, unscaledSeconds);
    unscaledTime_ += unscaledDelta_;
    double scaled =
        std::min(unscaledDelta_, static_cast<double>(maximumDeltaTime)) * std::max(0.0f, timeScale);
    delta_ = scaled;
    time_ += scaled;
    fixedAccumulator_ += scaled;
    int steps = 0;
    const double step = fixedDeltaTime;
    // A hair of tolerance so that 0.02 s frames give exactly one step each.
    while (step > 0 && fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        ++steps;
    }
    return steps;
}

void Time::BeginFixedStep() { fixedTime_ += fixedDeltaTime; }

}  // namespace engine
