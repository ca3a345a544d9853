#pragma once
// When a window backend runs the engine's next frame, and how long it may sleep first; the backend
// only carries it out (waits, sleeps, runs frames), so every window backend idles alike.
//
// While the engine animates (Engine::Animating: something moves or is due, or a wake-up was raised)
// frames run back to back, at most one per kFrameSeconds. Otherwise nothing runs until an input event,
// a raised wake-up (Engine::wakeUp), the engine's next due time (Engine::SecondsToNextDue) or the next
// thing the backend is told to wake for (NextWake, by default the clock's next visible tick), whichever comes
// first, and at most kMaxSleepSeconds after the last frame. Two frames do not wait for their turn, as
// no animation is running that the cap would hold to its pace: the first after a sleep (the player's
// press or a service's answer is taken at once) and the first of a newly loaded scene (it is drawn at
// once).

#include <functional>

namespace engine {

class Engine;
class Renderer;

class FramePacer {
  public:
    // Real seconds from now until the next thing that idle sleep must wake for.
    using NextWake = std::function<double(const Engine&)>;

    static constexpr double kFrameSeconds = 1.0 / 60;
    static constexpr double kMaxSleepSeconds = 1.0;
    // The longest real time one wake-up hands to the engine; a longer stall (a hidden tab) is dropped.
    static constexpr double kMaxElapsedSeconds = 2.0;

    enum class Action { Frame, Pace, Sleep };
    struct Decision {
        Action action = Action::Frame;
        double seconds = 0;  // Pace: until the next frame may run; Sleep: the longest sleep
    };

    // Waking for the next visible tick of a clock of whole seconds (SecondsToNextClockTick).
    FramePacer();

    // What to do now, `sinceFrame` real seconds after the last frame ran; the backend does it.
    Decision Next(const Engine& engine, double sinceFrame);
    // After a frame has run: when, counted from it, the next frame is due if nothing wakes the loop.
    void FrameRan(const Engine& engine);
    // Replaces the default wake-up; the engine's own due times still wake it.
    void SetNextWake(NextWake nextWake) { nextWake_ = std::move(nextWake); }

    // Engine frames for the real time since the last one, none longer than the engine's maximum delta,
    // only the last one drawn through `renderer`.
    static void RunFrames(Engine& engine, Renderer& renderer, double elapsed);

  private:
    NextWake nextWake_;
    double wake_ = 0;      // real seconds after the last frame when an idle frame is due; the first at once
    bool unpaced_ = true;  // the next frame need not wait for its turn
    const void* scene_ = nullptr;  // the scene the last frame ended with
};

}  // namespace engine
