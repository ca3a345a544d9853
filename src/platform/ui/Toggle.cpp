/*
 * Flips when a press is released inside its rectangle, and calls the listeners only on a real
 * change.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/RectTransform.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (isOn == value) return;
    isOn = value;
    // The loop walks a copy, so a listener may change onValueChanged without invalidating it.
    auto listeners = onValueChanged;
    for (auto& listener : listeners) listener(isOn);
}

void Toggle::OnPointerUp(const PointerEvent& event) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (interactable && rect && rect->ScreenRect().Contains(event.position)) SetIsOn(!isOn);
}

}  // namespace engine
