#pragma once
// A sprite: a picture and its size in world units, centred on its object. Sprites are owned by
// Resources for the whole run, so a `const Sprite*` stays valid and copying it is free.

#include <string>

#include "platform/engine/Math.h"

namespace engine {

struct Image;

struct Sprite {
    std::string name;
    const Image* image = nullptr;  // the pixels; null for a sprite with no picture
    Vec2 size{1, 1};               // world units at scale 1
};

}  // namespace engine
