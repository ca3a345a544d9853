/*
 * Moves UTF-8 text between the engine and SDL's clipboard.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

namespace engine {

std::string SdlClipboard::GetText() const {
    char* text = SDL_GetClipboardText();
    // Copied before SDL's buffer is freed; null becomes an empty string.
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

void SdlClipboard::SetText(const std::string& utf8) { SDL_SetClipboardText(utf8.c_str()); }

}  // namespace engine
