#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/engine/AtomicFile.h"

namespace engine {

// Writes straight RGBA8 pixels (rows top to bottom) as a PNG file, atomically.
class PngFile {
  public:
    // Success, or the error (code 0 when the pixels could not be encoded).
    static FileWrite Write(const std::filesystem::path& path, int width, int height,
                           const std::uint8_t* rgba);
};

}  // namespace engine
