#pragma once
// The loaded scene as the window draws it, drawn off screen at the engine's screen size (no display
// needed): for tests of what a screen shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/shared/FontFiles.h"
#include "support/Pictures.h"

namespace test_support {

class ScenePicture {
  public:
    // Draws the scene now; an empty picture (and a test failure) when it cannot.
    static ScenePicture Draw(engine::Engine& engine) {
        ScenePicture shot;
        const auto fonts = engine::FontFiles::Find(engine::FontFiles::DefaultDirectories());
        if (!fonts) {
            ADD_FAILURE() << engine::FontFiles::MissingMessage(engine::FontFiles::DefaultDirectories());
            return shot;
        }
        const auto offscreen =
            engine::SdlOffscreen::Create(engine.screen().width, engine.screen().height, *fonts, engine.log());
        if (!offscreen) {
            ADD_FAILURE() << "cannot draw off screen";
            return shot;
        }
        shot.pixels_ = offscreen->Capture(engine);
        shot.width_ = offscreen->width();
        shot.height_ = offscreen->height();
        return shot;
    }

    // x, y in screen pixels from the lower-left corner.
    Rgba At(int x, int y) const { return Picture{&pixels_, width_, height_}.At(x, y); }

    // How many pixels of a screen rectangle (lower-left origin) pass the test.
    template <class Test>
    int Count(engine::Rect r, Test test) const {
        int n = 0;
        ForEach(r, [&](int x, int y) { n += test(At(x, y)) ? 1 : 0; });
        return n;
    }
    // How many pixels of a screen rectangle differ from the other picture's.
    int Differing(const ScenePicture& other, engine::Rect r) const {
        int n = 0;
        ForEach(r, [&](int x, int y) { n += At(x, y) == other.At(x, y) ? 0 : 1; });
        return n;
    }

  private:
    template <class Visit>
    void ForEach(engine::Rect r, Visit visit) const {
        const int x0 = std::max(0, static_cast<int>(r.x)),
                  x1 = std::min(width_, static_cast<int>(r.x + r.width));
        const int y0 = std::max(0, static_cast<int>(r.y)),
                  y1 = std::min(height_, static_cast<int>(r.y + r.height));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) visit(x, y);
    }

    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

}  // namespace test_support
