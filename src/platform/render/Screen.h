#pragma once
// What the device reports about its screen: size in pixels, density, the display's resolution and
// the safe area (the part no cut-out or rounded corner covers, from the lower-left corner).

#include <algorithm>

#include "platform/engine/Math.h"

namespace engine {

struct Resolution {
    int width = 0, height = 0;
};

class Screen {
  public:
    int width = 1080;
    int height = 1920;
    float dpi = 420;
    Resolution currentResolution{1080, 1920};
    Rect safeArea{0, 0, 1080, 1920};

    // Sets size, resolution and a full safe area at once.
    void SetSize(int w, int h) {
        width = w;
        height = h;
        currentResolution = {w, h};
        safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    }

    // The safe area within the screen's pixels: what is drawn outside it is hidden.
    Rect SafeRect() const {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        const float x0 = std::clamp(safeArea.x, 0.0f, w), x1 = std::clamp(safeArea.x + safeArea.width, x0, w);
        const float y0 = std::clamp(safeArea.y, 0.0f, h),
                    y1 = std::clamp(safeArea.y + safeArea.height, y0, h);
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace engine
