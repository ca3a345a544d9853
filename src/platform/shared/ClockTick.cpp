#include "platform/shared/ClockTick.h"

#include <cmath>
#include <limits>

#include "platform/engine/Time.h"

namespace engine {

double SecondsToNextClockTick(const Time& time) {
    if (time.timeScale <= 0) return std::numeric_limits<double>::infinity();
    constexpr double margin = 0.001;  // waking a hair late is harmless, a hair early costs a wake-up
    const double step = time.fixedDeltaTime > 0 ? time.fixedDeltaTime : 0;
    const double now = time.timeSinceLevelLoad();
    const double due = std::floor(now - step - margin) + 1 + step + margin;
    return (due - now) / time.timeScale;
}

}  // namespace engine
