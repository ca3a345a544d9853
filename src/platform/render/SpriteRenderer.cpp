/*
 * Works out how large a sprite is drawn and the world rectangle it covers, centred on its object.
 */
#include "platform/render/SpriteRenderer.h"

namespace engine {

Vec2 SpriteRenderer::DrawnSize() const {
    // One non-zero component is enough to override the sprite's size.
    if (size.x != 0 || size.y != 0) return size;
    return sprite ? sprite->size : Vec2{0, 0};
}

Rect SpriteRenderer::WorldBounds() const {
    Vec3 p = gameObject().WorldPosition();
    Vec3 s = gameObject().LossyScale();
    Vec2 d = DrawnSize();
    float w = d.x * s.x, h = d.y * s.y;
    return {p.x - w / 2, p.y - h / 2, w, h};
}

}  // namespace engine
