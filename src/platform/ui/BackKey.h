#pragma once
// A screen's way back by key, for a scene without game keys: Escape (a phone's Back arrives as Escape)
// that no input field takes closes the open dialog drawn on top, as CancelControl does, and else presses
// `control` as a tap would. It takes the keyboard's shortcuts when it starts, so the window no longer
// quits on Escape while it lives.

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/KeyboardTarget.h"
#include "platform/ui/Button.h"

namespace engine {

class BackKey : public Behaviour<BackKey>, public KeyboardTarget {
  public:
    Ref<Button> control;

    void Start() override;
    void OnTextInput(std::string_view) override {}
    void OnKeyPress(const KeyPress& press) override;
    void OnFocusChanged(bool) override {}
};

}  // namespace engine
