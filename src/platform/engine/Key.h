#pragma once
// The keys the engine understands: the editing keys, and the keys the game plays with. The backend maps
// its own key events (and the platform's shortcuts, such as Ctrl+C or Cmd+C) onto these; typed characters
// come as text as well (Keyboard::TypeText), so an input field ignores Space and the letter keys.

#include <optional>
#include <string_view>

namespace engine {

// Undo is the window's Ctrl+Z and Redo its Ctrl+Shift+Z or Ctrl+Y: shortcuts for the game, not editing
// keys. Letter is a letter key pressed alone, named by KeyPress::letter.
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
    Redo,
    Up,
    Down,
    Space,
    F1,
    Undo,
    Letter
};

struct KeyPress {
    Key key = Key::Enter;
    bool shift = false;  // Shift held: Shift+Tab goes back, Shift+Left extends the selection
    char letter = 0;     // for Key::Letter: 'a' to 'z'
    friend bool operator==(KeyPress, KeyPress) = default;
};

// The key's name as scripts write it: "Tab", "Enter", "Backspace", "SelectAll", "Up", "F1", ...; a
// letter key is named by its letter alone ("D"), which KeyName(Key::Letter) cannot give.
const char* KeyName(Key key);
// A key press by name, with an optional "Shift+" in front ("Shift+Tab"); a single letter is that letter
// key; case-insensitive. Nothing when the name is unknown.
std::optional<KeyPress> ParseKeyPress(std::string_view name);

}  // namespace engine
