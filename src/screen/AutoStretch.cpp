/*
 * Computes once, at scene start, the scale that makes a sprite as large as the camera's view. The
 * view is twice the orthographic size high, and its width follows from the screen's proportions.
 * When something it needs is absent, it logs an error and keeps the object's scale.
 */
#include "screen/AutoStretch.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "screen/ScreenCutOut.h"

namespace {
constexpr float kCutOutExtraWidth = 0.06f;
}  // namespace

void AutoStretch::Start() {
    const engine::Camera* camera = engine().mainCamera();
    const auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!camera || !renderer) {
        log().Error("AutoStretch on \"" + gameObject().name + "\" needs a main camera and a sprite renderer");
        return;
    }
    const engine::Screen& screen = engine().screen();
    const float o = camera->orthographicSize;
    const float h = static_cast<float>(screen.height);
    const float w = static_cast<float>(screen.width);
    // The sprite's size before the object's scale (its own size, unless the scene draws it at another).
    const engine::Vec2 bounds = renderer->DrawnSize();
    if (h <= 0 || bounds.x <= 0 || bounds.y <= 0) {
        log().Error("AutoStretch on \"" + gameObject().name + "\" has no screen or sprite size to fit");
        return;
    }
    // For example, a size of 5 on a 1080 by 1920 screen gives 10 / 1920 * 1080 = 5.625 world
    // units; a sprite 4.5 wide then gets sx = 1.25, or 1.31 with a cut-out.
    const float viewWidth = (o + o) / h * w;
    float sx = viewWidth / bounds.x;
    if (ScreenCutOut::Present(screen)) sx = sx + kCutOutExtraWidth;
    const float sy = (o + o) / bounds.y;
    gameObject().localScale = {sx, sy, 1};
}
