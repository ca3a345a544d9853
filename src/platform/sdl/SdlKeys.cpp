/*
 * Translates one SDL keyboard event into at most one engine key press and keeps no state between
 * events. With Ctrl or the GUI key held, the editing shortcuts are tried first; a combination that
 * is none of them goes on to the plain keys, so Ctrl+Left still arrives as Left. Letters come
 * last, and an event that matches nothing gives an empty result.
 */
#include "platform/sdl/SdlKeys.h"

namespace engine {

std::optional<KeyPress> SdlKeys::FromEvent(const SDL_KeyboardEvent& event) {
    const bool shift = (event.keysym.mod & KMOD_SHIFT) != 0;
    if ((event.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0) {
        switch (event.keysym.sym) {
            case SDLK_a:
                return KeyPress{Key::SelectAll, false};
            case SDLK_x:
                return KeyPress{Key::Cut, false};
            case SDLK_c:
                return KeyPress{Key::Copy, false};
            case SDLK_v:
                return KeyPress{Key::Paste, false};
            case SDLK_y:
                return KeyPress{Key::Redo, false};
            case SDLK_z:
                // Shift is used up here in choosing the key, so the press itself carries false:
                // Ctrl+Shift+Z and Ctrl+Y give the same Redo.
                return KeyPress{shift ? Key::Redo : Key::Undo, false};
            default:
                break;
        }
    }
    switch (event.keysym.sym) {
        case SDLK_TAB:
            return KeyPress{Key::Tab, shift};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyPress{Key::Enter, shift};
        case SDLK_ESCAPE:
            return KeyPress{Key::Escape, shift};
        case SDLK_BACKSPACE:
            return KeyPress{Key::Backspace, shift};
        case SDLK_DELETE:
            return KeyPress{Key::Delete, shift};
        case SDLK_LEFT:
            return KeyPress{Key::Left, shift};
        case SDLK_RIGHT:
            return KeyPress{Key::Right, shift};
        case SDLK_HOME:
            return KeyPress{Key::Home, shift};
        case SDLK_END:
            return KeyPress{Key::End, shift};
        case SDLK_UP:
            return KeyPress{Key::Up, shift};
        case SDLK_DOWN:
            return KeyPress{Key::Down, shift};
        case SDLK_SPACE:
            return KeyPress{Key::Space, shift};
        case SDLK_F1:
            return KeyPress{Key::F1, shift};
        default:
            break;
    }
    // A letter with Ctrl, Cmd or Alt is the platform's shortcut, not the game's.
    if (event.keysym.sym >= SDLK_a && event.keysym.sym <= SDLK_z &&
        (event.keysym.mod & (KMOD_CTRL | KMOD_GUI | KMOD_ALT)) == 0)
        return KeyPress{Key::Letter, shift, static_cast<char>('a' + (event.keysym.sym - SDLK_a))};
    // Ctrl+B, for one, ends here: it is no shortcut above, and the held Ctrl keeps it from being a
    // letter.
    return std::nullopt;
}

}  // namespace engine
