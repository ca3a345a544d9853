#include "platform/shared/FramePacer.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/shared/ClockTick.h"

namespace engine {

FramePacer::FramePacer() : nextWake_([](const Engine& e) { return SecondsToNextClockTick(e.time()); }) {}

FramePacer::Decision FramePacer::Next(const Engine& engine, double sinceFrame) {
    if (!engine.Animating() && sinceFrame < wake_) {
        unpaced_ = true;
        return {Action::Sleep, wake_ - sinceFrame};
    }
    if (sinceFrame < kFrameSeconds && !unpaced_) return {Action::Pace, kFrameSeconds - sinceFrame};
    return {Action::Frame, 0};
}

void FramePacer::FrameRan(const Engine& engine) {
    wake_ = std::min({nextWake_(engine), engine.SecondsToNextDue(), kMaxSleepSeconds});
    // A load makes the new scene before the old one goes, so a new scene never has the old one's address.
    const void* scene = &engine.scene();
    unpaced_ = scene != scene_;
    scene_ = scene;
}

}  // namespace engine
