/*
 * Offers Escape to the topmost open dialog first and clicks `control` only when no dialog is open.
 */
#include "platform/ui/BackKey.h"

#include "platform/engine/Engine.h"
#include "platform/ui/CancelControl.h"

namespace engine {

void BackKey::Start() { engine().keyboard().SetShortcutTarget(*this); }

void BackKey::OnKeyPress(const KeyPress& press) {
    if (press.key != Key::Escape || CancelControl::PressTopmost(scene())) return;
    if (Button* back = control.Get(); back && back->interactable) back->Click();
}

}  // namespace engine
