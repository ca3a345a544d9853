#pragma once
// Layout of a user-interface element inside its parent's rectangle: anchors (fractions of the parent),
// a pivot, an anchored position and a size delta (its size beyond what the anchors span), in
// user-interface units. The root is the Canvas, whose rectangle is the screen in those units.
// The object's local position (x, y) moves the element further, in the same units: it is 0 unless
// something moves the element, as a scroll view moves its content. Inside a VerticalLayoutGroup the
// group places the element instead.

#include "platform/engine/Component.h"

namespace engine {

class RectTransform final : public Behaviour<RectTransform> {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // The rectangle in the canvas's units (x, y lower-left).
    Rect CanvasRect() const;
    // The rectangle in screen pixels.
    Rect ScreenRect() const;
};

}  // namespace engine
