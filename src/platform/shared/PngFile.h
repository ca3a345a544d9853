#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Writes straight RGBA8 pixels (rows top to bottom) as a PNG file, atomically.
class PngFile {
public:
    // Returns an error text, or nothing on success.
    static std::optional<std::string> Write(const std::filesystem::path& path, int width, int height,
                                            const std::uint8_t* rgba);
};

}  // namespace engine
