#pragma once
// A picture's RGBA pixels as the bytes of a PNG file, for tests that serve or decode pictures.

#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

inline std::string PngBytes(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string png;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<char*>(data), static_cast<std::size_t>(size));
        },
        &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

}  // namespace test_support
