#pragma once
// What a component implements to take the keyboard while it has the focus (see Keyboard).

#include <string_view>

#include "platform/engine/Key.h"

namespace engine {

class KeyboardTarget {
  public:
    virtual ~KeyboardTarget() = default;
    // Committed text, UTF-8: one character or several (a composed character, a word from an input method).
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKeyPress(const KeyPress& press) = 0;
    // The focus came (true) or went (false).
    virtual void OnFocusChanged(bool focused) = 0;
};

}  // namespace engine
