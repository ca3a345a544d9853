#include "platform/services/embedded/PictureDecoder.h"

#include <stb/stb_image.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace services {

Picture PictureDecoder::Decode(std::string_view bytes, int maxDimension) {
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
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels)
        throw std::runtime_error(std::string("the picture cannot be decoded (") + stbi_failure_reason() +
                                 ")");
    Picture picture{width, height, {}};
    picture.rgba.assign(
        pixels.get(), pixels.get() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return picture;
}

}  // namespace services
