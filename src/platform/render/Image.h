#pragma once
// A picture in memory: straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom.
// The art generator fills these; a backend uploads them as they are.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// One RGBA8 value with straight alpha.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    // A width x height picture with every pixel set to fill (transparent by default).
    static Image Filled(int width, int height, Pixel fill = {}) {
        Image image{width, height, {}};
        image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        image.Fill(fill);
        return image;
    }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Byte offset of pixel (x, y); the caller keeps (x, y) inside the picture.
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
               4;
    }
    Pixel At(int x, int y) const {
        const std::uint8_t* p = &rgba[Offset(x, y)];
        return Pixel{p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, Pixel value) {
        std::uint8_t* p = &rgba[Offset(x, y)];
        p[0] = value.r;
        p[1] = value.g;
        p[2] = value.b;
        p[3] = value.a;
    }
    void Fill(Pixel value) {
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            rgba[i] = value.r;
            rgba[i + 1] = value.g;
            rgba[i + 2] = value.b;
            rgba[i + 3] = value.a;
        }
    }

    bool operator==(const Image&) const = default;
};

}  // namespace engine
