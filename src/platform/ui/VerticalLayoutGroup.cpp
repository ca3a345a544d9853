/*
 * Computes each child's place on demand from the heights of the siblings before it, and writes
 * nothing to the children.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// ChildRect and ContentHeight share this test, so a skipped child leaves no gap and adds no
// height.
bool LaidOut(const GameObject& child) {
    return child.activeSelf() && !child.Destroying() && !child.IsTemplate() &&
           child.GetComponent<RectTransform>() != nullptr;
}

float Height(const GameObject& child) { return child.GetComponent<RectTransform>()->sizeDelta.y; }
}  // namespace

Rect VerticalLayoutGroup::ChildRect(const GameObject& child, Rect own) const {
    // y grows upwards, so the stack starts at the top edge. In a height of 300 from y = 0, with
    // paddingTop 10 and spacing 5, a second child 30 high after one of 50 has its top at 235 and
    // its y at 205.
    float top = own.y + own.height - paddingTop;
    for (const GameObject* sibling : gameObject().children()) {
        if (sibling == &child) break;
        if (LaidOut(*sibling)) top -= Height(*sibling) + spacing;
    }
    const float height = Height(child);
    return {own.x + paddingSide, top - height, own.width - 2 * paddingSide, height};
}

float VerticalLayoutGroup::ContentHeight() const {
    float height = paddingTop;
    bool first = true;
    for (const GameObject* child : gameObject().children()) {
        if (!LaidOut(*child)) continue;
        height += Height(*child) + (first ? 0 : spacing);
        first = false;
    }
    return height;
}

}  // namespace engine
