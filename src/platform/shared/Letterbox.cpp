/*
 * Fits a logical screen into an output at one uniform scale and converts points both ways. Fit
 * computes the box from the two sizes, and the conversions work from its stored fields alone, so a
 * box has to be made again when either size changes. A scale of 0 marks a size that cannot be
 * shown.
 */
#include "platform/shared/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(float outputWidth, float outputHeight, float screenWidth, float screenHeight) {
    Letterbox box;
    box.screenWidth = screenWidth;
    box.screenHeight = screenHeight;
    if (outputWidth <= 0 || outputHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        box.scale = 0;
        return box;
    }
    // The tighter axis decides: a 1080x1920 screen in a 1920x1080 output gets min(1.78, 0.5625) =
    // 0.5625, is 607.5 wide, and offsetX becomes floor(656.25) = 656.
    box.scale = std::min(outputWidth / screenWidth, outputHeight / screenHeight);
    // Whole-pixel offsets keep the picture's edges sharp.
    box.offsetX = std::floor((outputWidth - screenWidth * box.scale) / 2);
    box.offsetY = std::floor((outputHeight - screenHeight * box.scale) / 2);
    return box;
}

Vec2 Letterbox::ToOutput(Vec2 screen) const {
    return {offsetX + screen.x * scale, offsetY + (screenHeight - screen.y) * scale};
}

// Divides by scale, so callers must rule out 0 first.
Vec2 Letterbox::Unclamped(Vec2 output) const {
    return {(output.x - offsetX) / scale, screenHeight - (output.y - offsetY) / scale};
}

std::optional<Vec2> Letterbox::ToScreen(Vec2 output) const {
    if (scale <= 0) return std::nullopt;
    Vec2 p = Unclamped(output);
    if (p.x < 0 || p.y < 0 || p.x > screenWidth || p.y > screenHeight) return std::nullopt;
    return p;
}

Vec2 Letterbox::ToScreenClamped(Vec2 output) const {
    if (scale <= 0) return {0, 0};
    Vec2 p = Unclamped(output);
    return {std::clamp(p.x, 0.0f, screenWidth), std::clamp(p.y, 0.0f, screenHeight)};
}

}  // namespace engine
