#pragma once

namespace engine {

class Time;

// Real seconds from now until a label that shows whole seconds of game time since the scene loaded,
// refreshed at fixed steps, next changes: one fixed step after the next whole second, so that the step
// that writes the new second has surely run. Infinite while the time scale stops game time.
double SecondsToNextClockTick(const Time& time);

}  // namespace engine
