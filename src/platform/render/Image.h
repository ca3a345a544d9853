#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Straight (non-premultiplied) RGBA8 pixels, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace engine
