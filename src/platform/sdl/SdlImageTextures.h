#pragma once
// One texture per picture, made on first use and kept as long as the target: pictures are owned by
// Resources for the whole run and never change, so the picture's address identifies it.

#include <SDL.h>

#include <unordered_map>

namespace engine {

class Log;
struct Image;

class SdlImageTextures {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null when the picture could not be made into one
        bool opaque = false;             // every pixel fully opaque: drawn without blending
    };

    SdlImageTextures(SDL_Renderer* target, Log& log) : target_(target), log_(log) {}
    SdlImageTextures(const SdlImageTextures&) = delete;
    SdlImageTextures& operator=(const SdlImageTextures&) = delete;
    ~SdlImageTextures();

    // The picture's texture, or null for an empty or malformed picture (logged once per picture).
    const Entry* Get(const Image& image);

private:
    Entry Make(const Image& image);

    SDL_Renderer* target_;
    Log& log_;
    std::unordered_map<const Image*, Entry> textures_;
};

}  // namespace engine
