#pragma once
// Lays the active children of its element out one below the other from its top edge, each as wide as
// the element (less the side padding) and as tall as its own size delta's height. A laid-out child's own
// anchors and positions are not used; its children lay out inside it as usual.

#include "platform/engine/Component.h"

namespace engine {

class RectTransform;

class VerticalLayoutGroup final : public Behaviour<VerticalLayoutGroup> {
  public:
    float paddingTop = 0;
    float paddingSide = 0;
    float spacing = 0;

    // The rectangle of one of this element's children, given this element's rectangle (canvas units).
    Rect ChildRect(const GameObject& child, Rect own) const;
    // From the top edge to the bottom of the last active child, padding included.
    float ContentHeight() const;
};

}  // namespace engine
