#include "platform/shared/FramePacer.h"

#include <algorithm>
#include <cmath>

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

void FramePacer::RunFrames(Engine& engine, Renderer& renderer, double elapsed) {
    elapsed = std::clamp(elapsed, 0.0, kMaxElapsedSeconds);
    // The engine caps one frame's game time, so a long idle wait is handed over in several frames; only
    // the last is drawn.
    const double cap = engine.time().maximumDeltaTime;
    const int frames = cap > 0 ? std::max(1, static_cast<int>(std::ceil(elapsed / cap - 1e-9))) : 1;
    const double each = elapsed / frames;
    engine.SetRenderer(nullptr);
    for (int i = 1; i < frames; ++i) engine.Frame(each);
    engine.SetRenderer(&renderer);
    engine.Frame(each);
}

}  // namespace engine
