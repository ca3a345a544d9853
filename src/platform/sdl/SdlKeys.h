#pragma once
// The window's keys as the engine's editing keys: Tab, Enter, Escape, Backspace, Delete, the arrows Home
// and End, and the platform's editing shortcuts (Ctrl or Cmd with A, X, C, V). Typed characters are not
// keys: they come as SDL's text input.

#include <SDL.h>

#include <optional>

#include "platform/engine/Key.h"

namespace engine {

class SdlKeys {
  public:
    static std::optional<KeyPress> FromEvent(const SDL_KeyboardEvent& event);
};

}  // namespace engine
