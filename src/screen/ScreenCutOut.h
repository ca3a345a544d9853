#pragma once
// Whether the screen has a cut-out: its safe area differs from the display's resolution by a distance
// of 0.00001 pixel or more. Computed in single precision, as the screen's values are.

namespace engine {
class Screen;
}

class ScreenCutOut {
  public:
    static bool Present(const engine::Screen& screen);
};
