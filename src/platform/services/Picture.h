#pragma once
// A decoded picture: width × height pixels, 4 bytes (red, green, blue, alpha) each, top row first.

#include <cstdint>
#include <vector>

namespace services {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace services
