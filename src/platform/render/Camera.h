#pragma once
// An orthographic camera looking along +z. The main camera is the one on the object tagged
// "MainCamera". Its viewport is a fraction of the screen measured from the lower-left corner.

#include <cstdint>

#include "platform/engine/Component.h"

namespace engine {

class Screen;

class Camera : public Behaviour<Camera> {
  public:
    float orthographicSize = 5;
    std::int32_t cullingMask = -1;  // bit n set: layer n is drawn
    Rect rect{0, 0, 1, 1};          // viewport
    Color backgroundColor{0.05f, 0.25f, 0.12f, 1};

    // The viewport in screen pixels.
    Rect PixelRect(const Screen& screen) const;
    float Aspect(const Screen& screen) const;
    // Screen pixels (z: distance in front of the camera) to world space, and back.
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1) != 0; }

  private:
    const Screen& screen() const;
};

}  // namespace engine
