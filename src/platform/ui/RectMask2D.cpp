/*
 * Walks up from an element and narrows its clip rectangle by each enabled mask met on the way.
 */
#include "platform/ui/RectMask2D.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
Rect Overlap(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that miss each other would get a negative size. Spans 0 to 10 and 20 to 30 give
    // x0 = 20 and x1 = 10, so the width is held at 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

std::optional<Rect> RectMask2D::ClipOf(const GameObject& element) {
    std::optional<Rect> clip;
    for (const GameObject* o = element.parent(); o; o = o->parent()) {
        const auto* mask = o->GetComponent<RectMask2D>();
        const auto* rect = o->GetComponent<RectTransform>();
        if (!mask || !mask->enabled || !rect) continue;
        const Rect own = rect->ScreenRect();
        clip = clip ? Overlap(*clip, own) : own;
    }
    return clip;
}

}  // namespace engine
