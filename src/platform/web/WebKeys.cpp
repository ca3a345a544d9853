/*
 * Translates a browser key name and its modifier state into an editing key press, or nothing when
 * the engine has no use for it. With control held only the shortcut letters count; otherwise the
 * name is looked up in a small table.
 */
#include "platform/web/WebKeys.h"

#include <array>
#include <utility>

namespace engine {

namespace {
std::optional<KeyPress> Shortcut(std::string_view key, bool shift) {
    // Both cases are matched because Shift or Caps Lock changes the letter the browser reports.
    if (key == "a" || key == "A") return KeyPress{Key::SelectAll, false};
    if (key == "x" || key == "X") return KeyPress{Key::Cut, false};
    if (key == "c" || key == "C") return KeyPress{Key::Copy, false};
    if (key == "v" || key == "V") return KeyPress{Key::Paste, false};
    // Z counts only with Shift; Ctrl+Z alone falls through to no key.
    if (key == "y" || key == "Y" || (shift && (key == "z" || key == "Z"))) return KeyPress{Key::Redo, false};
    return std::nullopt;
}
}  // namespace

std::optional<KeyPress> WebKeys::FromKey(std::string_view key, bool control, bool shift) {
    // There is no fallback to the table, so Ctrl+ArrowLeft, for one, gives nothing.
    if (control) return Shortcut(key, shift);
    static constexpr std::array<std::pair<std::string_view, Key>, 10> kKeys{{{"Tab", Key::Tab},
                                                                             {"Enter", Key::Enter},
                                                                             {"Escape", Key::Escape},
                                                                             {"Backspace", Key::Backspace},
                                                                             {"Delete", Key::Delete},
                                                                             {"ArrowLeft", Key::Left},
                                                                             {"ArrowRight", Key::Right},
                                                                             {"Home", Key::Home},
                                                                             {"End", Key::End},
                                                                             {"Esc", Key::Escape}}};
    // Shift travels with the named keys, while shortcuts report it as false.
    for (const auto& [name, value] : kKeys)
        if (name == key) return KeyPress{value, shift};
    return std::nullopt;
}

}  // namespace engine
