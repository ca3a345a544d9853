/*
 * Works out an element's rectangle by recursing up through its parents until a Canvas or a parent
 * without layout ends the chain. Each step places the element in its parent's rectangle, and
 * ScreenRect scales the result to pixels. Nothing is stored, so a change to a parent shows in the
 * next call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {

Rect RectTransform::CanvasRect() const {
    const GameObject* parent = gameObject().parent();
    Rect outer;
    if (parent) {
        if (const auto* parentRect = parent->GetComponent<RectTransform>())
            outer = parentRect->CanvasRect();
        else if (const auto* canvas = parent->GetComponent<Canvas>())
            outer = canvas->CanvasRect();
        if (const auto* layout = parent->GetComponent<VerticalLayoutGroup>())
            return layout->ChildRect(gameObject(), outer);
    }
    Vec2 lo{outer.x + anchorMin.x * outer.width, outer.y + anchorMin.y * outer.height};
    Vec2 hi{outer.x + anchorMax.x * outer.width, outer.y + anchorMax.y * outer.height};
    // With anchors 0 and 1 in a parent 400 wide, a sizeDelta.x of -20 gives 380; with equal
    // anchors sizeDelta is the whole size.
    Vec2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    const Vec3 moved = gameObject().localPosition;
    Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x + moved.x,
                 lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y + moved.y};
    return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = Canvas::Of(gameObject());
    float k = canvas ? canvas->ScaleFactor() : 1.0f;
    Rect r = CanvasRect();
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

}  // namespace engine
