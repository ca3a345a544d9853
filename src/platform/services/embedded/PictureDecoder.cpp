#include "platform/services/embedded/PictureDecoder.h"

#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace services {

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

int ChannelsOf(int colourType) {
    switch (colourType) {
        case 2:
            return 3;  // RGB
        case 4:
            return 2;  // grey and alpha
        case 6:
            return 4;  // RGBA
        default:
            return 1;  // grey, palette
    }
}

// What a PNG's pixel data inflates to at most: one filter byte and the packed samples of each row;
// an interlaced picture's seven passes add at most a filter byte and a partly filled byte per row each.
std::size_t InflatedLimit(std::string_view ihdr) {
    const std::size_t width = BigEndian(ihdr, 0), height = BigEndian(ihdr, 4);
    const auto depth = static_cast<std::size_t>(static_cast<unsigned char>(ihdr[8]));
    const int channels = ChannelsOf(static_cast<unsigned char>(ihdr[9]));
    const bool interlaced = ihdr[12] != 0;
    const std::size_t rowBytes = (width * static_cast<std::size_t>(channels) * depth + 7) / 8;
    return height * (1 + rowBytes) + (interlaced ? height * 14 + 64 : 0);
}

// Refuses a PNG whose compressed pixel data inflates beyond what its header's size needs. The chunks
// are read as they are; a malformed file is left to the decoder to refuse.
void CheckInflatedSize(std::string_view png) {
    std::string compressed;
    std::size_t limit = 0;
    for (std::size_t at = kPngSignature.size(); at + 12 <= png.size();) {
        const std::size_t length = BigEndian(png, at);
        const std::string_view type = png.substr(at + 4, 4);
        if (length > png.size() - at - 12) return;
        const std::string_view data = png.substr(at + 8, length);
        if (type == "IHDR" && length >= 13) limit = InflatedLimit(data);
        if (type == "IDAT") compressed.append(data);
        if (type == "IEND") break;
        at += 12 + length;
    }
    if (compressed.empty() || limit >= static_cast<std::size_t>(std::numeric_limits<int>::max())) return;
    std::vector<char> inflated(limit + 1);
    if (stbi_zlib_decode_buffer(inflated.data(), static_cast<int>(inflated.size()), compressed.data(),
                                static_cast<int>(compressed.size())) < 0)
        throw std::runtime_error("the picture's data does not inflate to its " + std::to_string(limit) +
                                 " bytes");
}

// The size that fits in maxSide x maxSide with the picture's shape, at least a pixel on a side.
std::pair<int, int> FittedSize(int width, int height, int maxSide) {
    if (width <= maxSide && height <= maxSide) return {width, height};
    const double scale = static_cast<double>(maxSide) / std::max(width, height);
    return {std::max(1, static_cast<int>(width * scale + 0.5)),
            std::max(1, static_cast<int>(height * scale + 0.5))};
}

}  // namespace

Picture PictureDecoder::Decode(std::string_view bytes, int maxDimension, int maxShownSide) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::runtime_error("the data is too large to decode");
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        throw std::runtime_error(std::string("not a picture (") + stbi_failure_reason() + ")");
    }
    if (width > maxDimension || height > maxDimension) {
        throw std::runtime_error("the picture is " + std::to_string(width) + "x" + std::to_string(height) +
                                 " pixels; at most " + std::to_string(maxDimension) +
                                 " on a side are accepted");
    }
    if (bytes.substr(0, kPngSignature.size()) == kPngSignature) CheckInflatedSize(bytes);
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels)
        throw std::runtime_error(std::string("the picture cannot be decoded (") + stbi_failure_reason() +
                                 ")");
    const auto [shownWidth, shownHeight] = FittedSize(width, height, maxShownSide);
    Picture picture{shownWidth, shownHeight, {}};
    picture.rgba.resize(static_cast<std::size_t>(shownWidth) * static_cast<std::size_t>(shownHeight) * 4);
    if (shownWidth == width && shownHeight == height) {
        std::copy(pixels.get(), pixels.get() + picture.rgba.size(), picture.rgba.begin());
    } else if (stbir_resize_uint8_generic(pixels.get(), width, height, 0, picture.rgba.data(), shownWidth,
                                          shownHeight, 0, 4, 3, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT,
                                          STBIR_COLORSPACE_LINEAR, nullptr) == 0) {
        throw std::runtime_error("the picture cannot be scaled to " + std::to_string(shownWidth) + "x" +
                                 std::to_string(shownHeight));
    }
    return picture;  // the full-size pixels go with `pixels`
}

}  // namespace services
