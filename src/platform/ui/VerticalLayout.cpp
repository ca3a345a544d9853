/*
 * Stacks the children by writing to their RectTransforms, then sets its own height from the total.
 */
#include "platform/ui/VerticalLayout.h"

#include "platform/ui/RectTransform.h"

namespace engine {

void VerticalLayout::Arrange() {
    float y = padding;
    bool first = true;
    for (GameObject* child : gameObject().children()) {
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect || !child->activeSelf() || child->Destroying()) continue;
        if (!first) y += spacing;
        first = false;
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
        // y runs downwards from the top, hence the minus. With padding 10, spacing 5 and heights
        // 50 and 30, the children sit at -10 and -65 and the object becomes 105 high.
        rect->anchoredPosition = {0, -y};
        rect->sizeDelta.x = 0;
        y += rect->sizeDelta.y;
    }
    if (auto* own = GetComponent<RectTransform>()) own->sizeDelta.y = y + padding;
}

}  // namespace engine
