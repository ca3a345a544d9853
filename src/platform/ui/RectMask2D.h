#pragma once
// Clips what its element's descendants draw to the element's rectangle (a scroll view's viewport).
// Drawing asks ClipOf for the rectangle an element may draw in.

#include <optional>

#include "platform/engine/Component.h"

namespace engine {

class RectMask2D : public Behaviour<RectMask2D> {
  public:
    // The screen rectangle an element may draw in: the overlap of the enabled masks above it, or
    // nothing when no mask is above it. An element under masks that do not overlap gets an empty one.
    static std::optional<Rect> ClipOf(const GameObject& element);
};

}  // namespace engine
