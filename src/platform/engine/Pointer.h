#pragma once
// The one pointer (mouse or first touch; multi-touch is off). The backend queues presses, moves and
// releases in screen pixels from the lower-left corner; the frame loop hands them to the objects under
// the pointer and keeps the state that components poll during the frame.

#include <cstddef>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class Pointer {
  public:
    enum class Kind { Press, Move, Release, Leave };
    struct Event {
        Kind kind;
        Vec2 position;
    };

    // Backend side.
    void Press(Vec2 position) { Queue(Kind::Press, position); }
    void Move(Vec2 position) { Queue(Kind::Move, position); }
    void Release(Vec2 position) { Queue(Kind::Release, position); }
    // The mouse left the screen with no button down: it hovers nowhere.
    void Leave() { Queue(Kind::Leave, position_); }
    bool HasQueuedEvents() const { return !queue_.empty(); }

    // Game side, valid during a frame.
    bool GetButtonDown() const { return downThisFrame_; }
    bool GetButton() const { return held_; }
    bool GetButtonUp() const { return upThisFrame_; }
    Vec2 position() const { return position_; }
    Vec2 pressPosition() const { return pressPosition_; }
    // A mouse over the screen with no button down: moved since the last press or release. A touch
    // never hovers, since its moves all come between a press and its release.
    bool hovering() const { return hovering_; }

    // Frame loop.
    void BeginFrame();
    std::vector<Event>& queue() { return queue_; }
    void Apply(const Event& event);

  private:
    void Queue(Kind kind, Vec2 position) { queue_.push_back({kind, position}); }

    std::vector<Event> queue_;
    Vec2 position_, pressPosition_;
    bool held_ = false, downThisFrame_ = false, upThisFrame_ = false, hovering_ = false;
};

}  // namespace engine
