/*
 * Drags and wheel steps are both turned into user-interface units and end in MoveBy. The content's
 * localPosition.y is the only scroll state, so Offset just reads it back. The range is measured
 * from the content and viewport at each move.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {
float ContentHeight(const GameObject& content) {
    if (const auto* layout = content.GetComponent<VerticalLayoutGroup>()) return layout->ContentHeight();
    const auto* rect = content.GetComponent<RectTransform>();
    return rect ? rect->CanvasRect().height : 0;
}
}  // namespace

float ScrollRect::Offset() const {
    const GameObject* moved = content.Get();
    return moved ? moved->localPosition.y : 0;
}

float ScrollRect::MaxOffset() const {
    const GameObject* moved = content.Get();
    const auto* viewport = GetComponent<RectTransform>();
    if (!moved || !viewport) return 0;
    return std::max(0.0f, ContentHeight(*moved) - viewport->CanvasRect().height);
}

void ScrollRect::MoveBy(float units) {
    GameObject* moved = content.Get();
    if (!moved) return;
    // Content 500 tall in a viewport of 300 may move from 0 to 200, so 50 more units at 180 stop
    // at 200.
    moved->localPosition.y = std::clamp(moved->localPosition.y + units, 0.0f, MaxOffset());
}

void ScrollRect::Scroll(float steps) { MoveBy(steps * wheelStep); }

void ScrollRect::OnDrag(const PointerEvent& event) {
    const Canvas* canvas = Canvas::Of(gameObject());
    const float pixelsPerUnit = canvas ? canvas->ScaleFactor() : 1.0f;
    // The pointer's delta is in pixels: at a scale factor of 2, a drag of 30 moves the content 15
    // units.
    MoveBy(event.delta.y / pixelsPerUnit);
}

bool ScrollRect::Wheel(const Scene& scene, Vec2 screenPoint, float steps) {
    ScrollRect* top = nullptr;
    for (ScrollRect* view : scene.FindObjectsOfType<ScrollRect>()) {
        const auto* rect = view->GetComponent<RectTransform>();
        // Later matches replace earlier ones, so where views overlap the last one in the scene's
        // order scrolls.
        if (view->enabled && rect && rect->ScreenRect().Contains(screenPoint)) top = view;
    }
    if (!top) return false;
    top->Scroll(steps);
    return true;
}

}  // namespace engine
