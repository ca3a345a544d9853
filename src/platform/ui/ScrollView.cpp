/*
 * Keeps the offset as its own state and copies it to the content's anchored position; every change
 * goes through ScrollTo.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

float ScrollView::MaxOffset() const {
    const RectTransform* window = GetComponent<RectTransform>();
    const RectTransform* inner = content.Get();
    if (!window || !inner) return 0;
    return std::max(0.0f, inner->CanvasRect().height - window->CanvasRect().height);
}

void ScrollView::ScrollTo(float offset) {
    // The range is measured on each call. If the content shrinks from 500 to 350 in a window 300
    // tall, an offset of 200 drops to 50.
    offset_ = std::clamp(offset, 0.0f, MaxOffset());
    if (RectTransform* inner = content.Get()) inner->anchoredPosition.y = offset_;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const Canvas* canvas = Canvas::Of(gameObject());
    float pixelsPerUnit = canvas ? canvas->ScaleFactor() : 1.0f;
    // Screen y grows upwards: dragging up moves the content up, showing what lies below.
    ScrollTo(offset_ + event.delta.y / pixelsPerUnit);
}

}  // namespace engine
