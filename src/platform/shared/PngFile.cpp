/*
 * Encodes the picture as PNG in memory and hands the finished bytes to AtomicFile, so an encoding
 * failure leaves the file at the path untouched.
 */
#include "platform/shared/PngFile.h"

#include <stb/stb_image_write.h>

#include "platform/engine/AtomicFile.h"

namespace engine {

namespace {
// The encoder may deliver its output in several pieces; context is the string that gathers them.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}
}  // namespace

FileWrite PngFile::Write(const std::filesystem::path& path, int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba)
        return FileWrite(FileError{0, "cannot write " + path.string() + ": empty picture"});
    std::string png;
    // The last argument is the row stride in bytes: rows are packed with no padding.
    if (!stbi_write_png_to_func(&Append, &png, width, height, 4, rgba, width * 4))
        return FileWrite(FileError{0, "cannot encode " + path.string() + " as PNG"});
    return AtomicFile::Write(path, png);
}

}  // namespace engine
