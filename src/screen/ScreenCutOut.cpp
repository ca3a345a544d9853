/*
 * Compares squared lengths, which spares the root: a safe area one pixel short in height gives 1,
 * far over the tolerance.
 */
#include "screen/ScreenCutOut.h"

#include "platform/render/Screen.h"

namespace {
// The single-precision square of 0.00001.
constexpr float kSquaredTolerance = 9.9999994e-11f;
}  // namespace

bool ScreenCutOut::Present(const engine::Screen& screen) {
    float dx = screen.safeArea.width - static_cast<float>(screen.currentResolution.width);
    float dy = screen.safeArea.height - static_cast<float>(screen.currentResolution.height);
    return !(dx * dx + dy * dy < kSquaredTolerance);
}
