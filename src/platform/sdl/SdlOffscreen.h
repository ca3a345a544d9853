#pragma once
// A picture of the scene drawn off screen at the logical screen size, through SDL's software renderer
// on a plain surface: screenshots, and tests that need no display.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/SdlRenderer.h"

namespace engine {

class SdlOffscreen {
  public:
    // Null (with the reason in the log) when SDL cannot make the surface.
    static std::unique_ptr<SdlOffscreen> Create(int width, int height, FontFiles fonts, Log& log);
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;
    ~SdlOffscreen();

    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    SdlRenderer& renderer() { return *renderer_; }

    // Draws the scene and returns the picture: straight RGBA8, rows top to bottom.
    const std::vector<std::uint8_t>& Capture(const Engine& engine);

  private:
    SdlOffscreen(SDL_Surface* surface, SDL_Renderer* target, FontFiles fonts, Log& log);

    SDL_Surface* surface_;
    SDL_Renderer* target_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
