/*
 * Draws the scene into a surface in memory and reads the picture back as bytes. Create makes the
 * surface and then a software renderer on it, and the finished object owns both. Capture reuses
 * one pixel buffer, so the reference it returns shows the latest picture and dies with the object.
 */
#include "platform/sdl/SdlOffscreen.h"

#include <string>

#include "platform/engine/Log.h"

namespace engine {

std::unique_ptr<SdlOffscreen> SdlOffscreen::Create(int width, int height, FontFiles fonts, Log& log) {
    SDL_Surface* surface = width > 0 && height > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                                                    SDL_PIXELFORMAT_ARGB8888)
                                                   : nullptr;
    SDL_Renderer* target = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!target) {
        log.Error("Cannot draw off screen at " + std::to_string(width) + "x" + std::to_string(height) + ": " +
                  SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlOffscreen>(new SdlOffscreen(surface, target, std::move(fonts), log));
}

SdlOffscreen::SdlOffscreen(SDL_Surface* surface, SDL_Renderer* target, FontFiles fonts, Log& log)
    : surface_(surface),
      target_(target),
      renderer_(std::make_unique<SdlRenderer>(target, std::move(fonts), log)) {}

SdlOffscreen::~SdlOffscreen() {
    renderer_.reset();  // its textures belong to the target
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(target_);
    SDL_FreeSurface(surface_);
}

const std::vector<std::uint8_t>& SdlOffscreen::Capture(const Engine& engine) {
    renderer_->Render(engine);
    pixels_.resize(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()) * 4);
    // Converts from the surface's ARGB8888. When Render finds nothing changed, the surface still
    // holds the last picture, so this read needs no fresh drawing.
    SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels_.data(), width() * 4);
    return pixels_;
}

}  // namespace engine
