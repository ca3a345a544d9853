/*
 * Caches rendered text by its content, size, weight, wrap width and alignment. A pass runs from
 * BeginPass through the Get calls to DropUnused, and the pass number stamped on an entry decides
 * whether it survives. The cache owns its textures, so they must be freed before the SDL renderer
 * goes.
 */
#include "platform/sdl/SdlTextTextures.h"

#include <SDL_ttf.h>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlFonts.h"

namespace engine {

SdlTextTextures::~SdlTextTextures() {
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

const SdlTextTextures::Entry* SdlTextTextures::Get(const Request& request) {
    if (request.text.empty() || request.pixelSize < 1) return nullptr;
    // Searches with the request's view of the text; a string is built only on a miss.
    auto it = entries_.find(request);
    // A failed rendering is stored too, so it is not tried again on each pass that asks for it.
    if (it == entries_.end())
        it = entries_
                 .emplace(Key{std::string(request.text), request.pixelSize, request.bold, request.wrapWidth,
                              request.align},
                          Render(request))
                 .first;
    it->second.lastUse = pass_;
    return it->second.texture ? &it->second : nullptr;
}

void SdlTextTextures::DropUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUse == pass_) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        // erase returns the next entry, so the loop must not advance again.
        it = entries_.erase(it);
    }
}

SdlTextTextures::Entry SdlTextTextures::Render(const Request& request) {
    Entry entry;
    TTF_Font* font = fonts_.Get(request.pixelSize, request.bold);
    if (!font) return entry;
    // Indexed by the value of Text::Align, so the order here must match that enum.
    static constexpr int kWrapAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                         TTF_WRAPPED_ALIGN_RIGHT};
    // The alignment is a setting of the font, which other texts may share, so it is set before
    // each rendering.
    TTF_SetFontWrappedAlign(font, kWrapAlign[static_cast<int>(request.align)]);
    const std::string text(request.text);  // SDL_ttf wants a terminated string
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(request.wrapWidth));
    if (surface) {
        entry.texture = SDL_CreateTextureFromSurface(target_, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    } else if (!loggedFailure_) {
        // One failure is logged per cache, not one per label.
        loggedFailure_ = true;
        log_.Error(std::string("Cannot draw text: ") + SDL_GetError());
    }
    return entry;
}

}  // namespace engine
