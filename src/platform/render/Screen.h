#pragma once
// What the device reports about its screen: size in pixels, density, the display's resolution and
// the safe area (the part no cut-out or rounded corner covers, from the lower-left corner).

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
};

}  // namespace engine
