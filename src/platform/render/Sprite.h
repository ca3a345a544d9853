#pragma once
// A sprite: a picture and its size in world units, centred on its object. Sprites are owned by
// Resources for the whole run, so a `const Sprite*` stays valid and copying it is free.

#include <string>

#include "platform/engine/Math.h"

namespace engine {

class LazyImage;

struct Sprite {
    std::string name;
    const LazyImage* image = nullptr;  // the picture; null for a sprite with none
    Vec2 size{1, 1};                   // world units at scale 1
};

}  // namespace engine
