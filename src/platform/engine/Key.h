#pragma once
// The editing keys the engine understands. The backend maps its own key events (and the platform's
// shortcuts, such as Ctrl+C or Cmd+C) onto these; typed characters come as text instead (Keyboard::TypeText).

#include <optional>
#include <string_view>

namespace engine {

// Redo is the window's Ctrl+Shift+Z or Ctrl+Y: a shortcut for the game, not an editing key.
enum class Key {
    Tab,
    Enter,
    Escape,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    SelectAll,
    Cut,
    Copy,
    Paste,
    Redo
};

struct KeyPress {
    Key key = Key::Enter;
    bool shift = false;  // Shift held: Shift+Tab goes back, Shift+Left extends the selection
    friend bool operator==(KeyPress, KeyPress) = default;
};

// The key's name as scripts write it: "Tab", "Enter", "Backspace", "SelectAll", ...
const char* KeyName(Key key);
// A key press by name, with an optional "Shift+" in front ("Shift+Tab"); case-insensitive. Nothing when
// the name is unknown.
std::optional<KeyPress> ParseKeyPress(std::string_view name);

}  // namespace engine
