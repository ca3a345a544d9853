#pragma once
// Window tests: whether they can run (a real X display and the build option), and the PNG a run left.

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/Pictures.h"

namespace test_support {

#ifdef SOLITAIRE_DISPLAY_TESTS
constexpr bool kDisplayTests = true;
#else
constexpr bool kDisplayTests = false;
#endif

// Why window tests cannot run here, or null when they can.
inline const char* NoDisplayReason() {
    if (!kDisplayTests) return "built without SOLITAIRE_DISPLAY_TESTS: no test needs a real window";
    if (!std::getenv("DISPLAY")) return "no X display (run under xvfb-run)";
    return nullptr;
}

struct Screenshot {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    static Screenshot Load(const std::filesystem::path& file) {
        Screenshot shot;
        int channels = 0;
        shot.pixels.reset(stbi_load(file.c_str(), &shot.width, &shot.height, &channels, 4));
        return shot;
    }
    explicit operator bool() const { return pixels != nullptr; }
    // x, y in screen pixels from the lower-left corner.
    Rgba At(float x, float y) const {
        int px = static_cast<int>(x), py = height - 1 - static_cast<int>(y);
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(py) * width + px) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace test_support
