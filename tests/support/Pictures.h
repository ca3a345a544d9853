#pragma once
// Small pictures for drawing tests, and reading pixels back from a drawn picture.

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/render/Image.h"

namespace test_support {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba, Rgba) = default;
    friend std::ostream& operator<<(std::ostream& out, Rgba c) {
        return out << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
    }
};

inline engine::Image SolidImage(int width, int height, Rgba c) {
    engine::Image image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i)
        image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                             static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a)});
    return image;
}

// RGBA8 rows top to bottom, read with the engine's screen convention: y measured from the bottom row.
struct Picture {
    const std::vector<std::uint8_t>* pixels;
    int width, height;

    Rgba At(int x, int yUp) const {
        const std::uint8_t* p = &(*pixels)[(static_cast<std::size_t>(height - 1 - yUp) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace test_support
