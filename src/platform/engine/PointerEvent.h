#pragma once

#include "platform/engine/Math.h"

namespace engine {

// What a pointer handler is told: where the pointer is now and where it went down, in screen pixels
// measured from the lower-left corner of the screen.
struct PointerEvent {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // movement since the previous event of this press
};

}  // namespace engine
