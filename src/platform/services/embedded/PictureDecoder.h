#pragma once
// Turns downloaded bytes into a Picture (PNG, JPEG, GIF, BMP, ... as stb_image reads them). The size is
// checked before decoding, so a small file that claims a huge picture cannot exhaust memory.

#include <string_view>

#include "platform/services/Picture.h"

namespace services {

class PictureDecoder {
  public:
    // The decoded picture; throws std::runtime_error saying why when the bytes are not a picture or it
    // is wider or taller than `maxDimension` pixels.
    static Picture Decode(std::string_view bytes, int maxDimension);
};

}  // namespace services
