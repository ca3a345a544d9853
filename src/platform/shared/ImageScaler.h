#pragma once
// Resamples a picture to a new size once, so that drawing it is a plain copy: an area average when
// shrinking (no aliasing of fine card art), bilinear when growing, both on premultiplied alpha so that
// transparent pixels leave no dark fringes.

#include <cstdint>
#include <functional>

#include "platform/render/Image.h"

namespace engine {

class ImageScaler {
  public:
    // Takes each output row, top to bottom: its index and width * 4 bytes of straight RGBA, valid
    // only during the call.
    using RowSink = std::function<void(int y, const std::uint8_t* rgba)>;

    static Image Scale(const Image& source, int width, int height);
    // The same rows handed over one at a time, so that they can go straight where they are kept (a
    // texture) with no whole copy in between. Nothing is handed over for an empty size or source.
    static void Scale(const Image& source, int width, int height, const RowSink& sink);
};

}  // namespace engine
