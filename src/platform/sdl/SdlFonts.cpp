/*
 * Opens fonts on demand and keeps each until destruction. Get looks in the cache and calls Open on
 * a miss; Open also starts the font library the first time.
 */
#include "platform/sdl/SdlFonts.h"

#include <string>

#include "platform/engine/Log.h"

namespace engine {

SdlFonts::~SdlFonts() {
    // Fonts must be closed before TTF_Quit.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (initialised_) TTF_Quit();
}

TTF_Font* SdlFonts::Get(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // Any failure stops further opening, and the null is cached; sizes opened earlier still work.
    TTF_Font* font = failed_ ? nullptr : Open(pixelSize, bold);
    fonts_.emplace(key, font);
    return font;
}

TTF_Font* SdlFonts::Open(int pixelSize, bool bold) {
    if (!initialised_) {
        if (TTF_Init() != 0) {
            failed_ = true;
            log_.Error(std::string("Cannot start the font library: ") + TTF_GetError());
            return nullptr;
        }
        initialised_ = true;
    }
    // Without a bold file, the regular face is opened and SDL_ttf emboldens it.
    const bool ownBold = bold && !files_.bold.empty();
    const std::string path = (ownBold ? files_.bold : files_.regular).string();
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        failed_ = true;
        log_.Error("Cannot open the font " + path + ": " + TTF_GetError());
        return nullptr;
    }
    if (bold && !ownBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
}

}  // namespace engine
