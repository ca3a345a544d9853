#pragma once
// The browser's key names (KeyboardEvent.key) as the engine's editing keys, with the platform's
// shortcuts (Ctrl or Cmd with A, X, C, V, Y, Shift+Z).

#include <optional>
#include <string_view>

#include "platform/engine/Key.h"

namespace engine {

struct WebKeys {
    static std::optional<KeyPress> FromKey(std::string_view key, bool control, bool shift);
};

}  // namespace engine
