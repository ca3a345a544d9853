#pragma once
// Where the logical screen lies in a window or other output: scaled to fit whole, centred, with bars on
// the two sides that are left over. Output pixels are measured from the top-left corner (y down), screen
// pixels from the lower-left corner (y up), as the engine counts them.

#include <optional>

#include "platform/engine/Math.h"

namespace engine {

struct Letterbox {
    float scale = 1;                 // output pixels per screen pixel
    float offsetX = 0, offsetY = 0;  // the screen's top-left corner in the output
    float screenWidth = 0, screenHeight = 0;

    static Letterbox Fit(float outputWidth, float outputHeight, float screenWidth, float screenHeight);

    // A screen point in output pixels.
    Vec2 ToOutput(Vec2 screen) const;
    // An output point on the screen, or nothing when it lies in a bar (or off the output).
    std::optional<Vec2> ToScreen(Vec2 output) const;
    // An output point on the screen, moved to the nearest screen edge when it lies outside.
    Vec2 ToScreenClamped(Vec2 output) const;

    friend bool operator==(const Letterbox&, const Letterbox&) = default;

  private:
    Vec2 Unclamped(Vec2 output) const;
};

}  // namespace engine
