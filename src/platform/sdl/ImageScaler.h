#pragma once
// Resamples a picture to a new size once, so that drawing it is a plain copy: an area average when
// shrinking (no aliasing of fine card art), bilinear when growing, both on premultiplied alpha so that
// transparent pixels leave no dark fringes.

#include "platform/render/Image.h"

namespace engine {

class ImageScaler {
public:
    static Image Scale(const Image& source, int width, int height);
};

}  // namespace engine
