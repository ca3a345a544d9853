#pragma once
// The menu's keyboard shortcuts, for key presses that no input field takes: Redo (the window's
// Ctrl+Shift+Z and Ctrl+Y) presses the redo button. Lives on the menu's object.

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/KeyboardTarget.h"

class UIButtons;

class MenuShortcuts : public engine::Behaviour<MenuShortcuts>, public engine::KeyboardTarget {
  public:
    void Start() override;
    void OnTextInput(std::string_view) override {}
    void OnKeyPress(const engine::KeyPress& press) override;
    void OnFocusChanged(bool) override {}

  private:
    engine::Ref<UIButtons> menu;
};
