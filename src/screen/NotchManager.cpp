/*
 * Adjusts the main camera once at scene start, and leaves it as it is when ScreenCutOut finds no
 * cut-out.
 */
#include "screen/NotchManager.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "screen/ScreenCutOut.h"

namespace {
// The complement of 784 = 16 + 256 + 512, the bits of layers 4, 8 and 9.
constexpr std::int32_t kAllButLayers4And8And9 = -785;  // 0xFFFFFCEF
constexpr engine::Rect kLoweredViewport{0, -0.05f, 1, 1};
}  // namespace

void NotchManager::Start() {
    if (!ScreenCutOut::Present(engine().screen())) return;
    engine::Camera* camera = engine().mainCamera();
    if (!camera) {
        log().Error("NotchManager: the scene has no main camera to move");
        return;
    }
    camera->cullingMask = kAllButLayers4And8And9;
    camera->rect = kLoweredViewport;
}
