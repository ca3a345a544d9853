#pragma once
// Turns downloaded bytes into a Picture (PNG, JPEG, GIF, BMP, ... as stb_image reads them), bounded at
// every step, since the bytes come from other players' records: the size is read from the header and
// checked before decoding; a PNG's compressed data is inflated first into a buffer of the size its
// header gives, so data that inflates beyond it is refused (a small file cannot claim gigabytes); the
// decoded picture is scaled down at once to fit the size it is shown at, and the full-size one let go.

#include <string_view>

#include "platform/services/Picture.h"

namespace services {

class PictureDecoder {
  public:
    // The decoded picture, at most `maxShownSide` pixels on a side (scaled down keeping its shape);
    // throws std::runtime_error saying why when the bytes are not a picture, inflate beyond their
    // size, or it is wider or taller than `maxDimension` pixels.
    static Picture Decode(std::string_view bytes, int maxDimension, int maxShownSide);
};

}  // namespace services
