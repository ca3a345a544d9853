#include "platform/ui/Button.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Tooltip.h"

namespace engine {

void Button::Click() {
    if (!interactable) return;
    auto listeners = onClick;  // a listener may change the list (or load a scene)
    for (auto& listener : listeners) listener();
}

void Button::OnPointerUp(const PointerEvent& event) {
    if (auto* tip = GetComponent<Tooltip>(); tip && tip->TakeHeldForName()) return;  // it asked for the name
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect && rect->ScreenRect().Contains(event.position)) Click();
}

}  // namespace engine
