#include "platform/engine/Key.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {
constexpr std::array kKeys{Key::Tab,  Key::Enter, Key::Escape, Key::Backspace, Key::Delete,
                           Key::Left, Key::Right, Key::Home,   Key::End,       Key::SelectAll,
                           Key::Cut,  Key::Copy,  Key::Paste,  Key::Redo};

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
    }
    return "?";
}

std::optional<KeyPress> ParseKeyPress(std::string_view name) {
    KeyPress press;
    constexpr std::string_view kShift = "Shift+";
    if (name.size() > kShift.size() && SameName(name.substr(0, kShift.size()), kShift)) {
        press.shift = true;
        name.remove_prefix(kShift.size());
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
