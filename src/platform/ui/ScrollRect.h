#pragma once
// A scroll view: sits on the viewport element and moves its content element up and down by the content's
// local position (0 shows the content's top at the viewport's top). A drag over the viewport moves the
// content with the pointer; the mouse wheel reaches it through Wheel, which the window backend calls.
// The content never moves past its ends: at most by how much it is taller than the viewport.

#include "platform/engine/Component.h"

namespace engine {

class ScrollRect : public Behaviour<ScrollRect> {
  public:
    Ref<GameObject> content;
    // User-interface units one wheel step moves the content.
    float wheelStep = 120;

    // Moves the content by wheel steps: positive shows what lies further down.
    void Scroll(float steps);
    // Moves the content by user-interface units (positive: up, showing what lies further down).
    void MoveBy(float units);
    // How far the content is moved, 0 at its top.
    float Offset() const;
    // How far the content can move.
    float MaxOffset() const;

    void OnDrag(const PointerEvent& event) override;
    bool TakesUiPresses() const override { return true; }

    // Scrolls the top-most active scroll view under a screen point by wheel steps; false when there is none.
    static bool Wheel(const Scene& scene, Vec2 screenPoint, float steps);
};

}  // namespace engine
