#pragma once
// The window's keys as the engine's keys: Tab, Enter, Escape, Backspace, Delete, the four arrows, Home,
// End, Space, F1, the letters, and the platform's shortcuts (Ctrl or Cmd with A, X, C, V, and Z, Shift+Z
// or Y for undo and redo). Typed characters also come as SDL's text input, which an input field takes.

#include <SDL.h>

#include <optional>

#include "platform/engine/Key.h"

namespace engine {

class SdlKeys {
  public:
    static std::optional<KeyPress> FromEvent(const SDL_KeyboardEvent& event);
};

}  // namespace engine
