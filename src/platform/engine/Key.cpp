/*
 * Translates between keys and their text names. KeyName maps a key to its name, and ParseKeyPress
 * goes the other way by comparing its input with KeyName of each entry in kKeys, so both
 * directions share one spelling. Single letters bypass that table and are carried in
 * KeyPress::letter.
 */
#include "platform/engine/Key.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {
// The keys that can be parsed by name. A new key needs an entry here as well as a case in KeyName,
// or ParseKeyPress will not find it. Letter is left out, so the word "Letter" does not parse as a
// key.
constexpr std::array kKeys{Key::Tab,  Key::Enter, Key::Escape, Key::Backspace, Key::Delete,
                           Key::Left, Key::Right, Key::Home,   Key::End,       Key::SelectAll,
                           Key::Cut,  Key::Copy,  Key::Paste,  Key::Redo,      Key::Up,
                           Key::Down, Key::Space, Key::F1,     Key::Undo};

// The size check comes first because std::equal is given no end for b. The casts matter because
// std::tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

const char* KeyName(Key key) {
    switch (key) {
        case Key::Tab:
            return "Tab";
        case Key::Enter:
            return "Enter";
        case Key::Escape:
            return "Escape";
        case Key::Backspace:
            return "Backspace";
        case Key::Delete:
            return "Delete";
        case Key::Left:
            return "Left";
        case Key::Right:
            return "Right";
        case Key::Home:
            return "Home";
        case Key::End:
            return "End";
        case Key::SelectAll:
            return "SelectAll";
        case Key::Cut:
            return "Cut";
        case Key::Copy:
            return "Copy";
        case Key::Paste:
            return "Paste";
        case Key::Redo:
            return "Redo";
        case Key::Up:
            return "Up";
        case Key::Down:
            return "Down";
        case Key::Space:
            return "Space";
        case Key::F1:
            return "F1";
        case Key::Undo:
            return "Undo";
        case Key::Letter:
            return "Letter";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

std::optional<KeyPress> ParseKeyPress(std::string_view name) {
    KeyPress press;
    constexpr std::string_view kShift = "Shift+";
    // The name must be longer than the prefix, so "Shift+" alone is not stripped and ends up
    // unknown. Only one prefix is removed.
    if (name.size() > kShift.size() && SameName(name.substr(0, kShift.size()), kShift)) {
        press.shift = true;
        name.remove_prefix(kShift.size());
    }
    // "Shift+D" arrives here as "D" and gives Letter with letter 'd' and shift set. A capital
    // without the prefix leaves shift false.
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        press.key = Key::Letter;
        press.letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        return press;
    }
    for (Key key : kKeys) {
        if (SameName(name, KeyName(key))) {
            press.key = key;
            return press;
        }
    }
    return std::nullopt;
}

}  // namespace engine
