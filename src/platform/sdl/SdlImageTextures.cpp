#include "platform/sdl/SdlImageTextures.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/Image.h"

namespace engine {

namespace {
bool Opaque(const Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return true;
}
}  // namespace

SdlImageTextures::~SdlImageTextures() {
    for (auto& [image, entry] : textures_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

const SdlImageTextures::Entry* SdlImageTextures::Get(const Image& image) {
    auto it = textures_.find(&image);
    if (it == textures_.end()) it = textures_.emplace(&image, Make(image)).first;
    return it->second.texture ? &it->second : nullptr;
}

SdlImageTextures::Entry SdlImageTextures::Make(const Image& image) {
    Entry entry;
    const auto expected = static_cast<std::size_t>(std::max(image.width, 0)) *
                          static_cast<std::size_t>(std::max(image.height, 0)) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        log_.Error("Cannot draw a picture of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                   " pixels with " + std::to_string(image.rgba.size()) + " bytes");
        return entry;
    }
    // The renderer's own pixel format, so that drawing never converts.
    std::vector<std::uint8_t> argb(image.rgba.size());
    SDL_Texture* texture = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture || SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                                      image.width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4) != 0 ||
        SDL_UpdateTexture(texture, nullptr, argb.data(), image.width * 4) != 0) {
        log_.Error(std::string("Cannot make a texture: ") + SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return entry;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    entry.texture = texture;
    entry.opaque = Opaque(image);
    return entry;
}

}  // namespace engine
