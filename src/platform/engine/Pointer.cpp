/*
 * Turns the pointer's queued events into the state that components poll. BeginFrame has to run
 * before the frame's events are applied, since it would wipe the down and up flags they set.
 */
#include "platform/engine/Pointer.h"

namespace engine {

void Pointer::BeginFrame() {
    // Held, hovering and the positions carry over from frame to frame.
    downThisFrame_ = false;
    upThisFrame_ = false;
}

void Pointer::Apply(const Event& event) {
    position_ = event.position;
    switch (event.kind) {
        case Kind::Leave:
            hovering_ = false;
            break;
        case Kind::Press:
            if (held_) return;  // a second finger: ignored, one pointer only
            held_ = true;
            hovering_ = false;
            downThisFrame_ = true;
            pressPosition_ = event.position;
            break;
        case Kind::Release:
            // A release with no press before it must not report a button up.
            if (!held_) return;
            held_ = false;
            upThisFrame_ = true;
            break;
        case Kind::Move:
            hovering_ = !held_;
            break;
    }
}

}  // namespace engine
