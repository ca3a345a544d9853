#include "platform/shared/FramePacer.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {

FramePacer::Decision FramePacer::Next(const Engine& engine, double sinceFrame) const {
    if (!engine.Animating() && sinceFrame < wake_) return {Action::Sleep, wake_ - sinceFrame};
    if (sinceFrame < kFrameSeconds) return {Action::Pace, kFrameSeconds - sinceFrame};
    return {Action::Frame, 0};
}

void FramePacer::FrameRan(const Engine& engine) {
    wake_ = std::min({nextWake_(engine), engine.SecondsToNextDue(), kMaxSleepSeconds});
}

}  // namespace engine
