#include "platform/physics/BoxCollider2D.h"

namespace engine {

Rect BoxCollider2D::WorldBounds() const {
    Vec3 p = gameObject().WorldPosition();
    Vec3 s = gameObject().LossyScale();
    float w = size.x * s.x, h = size.y * s.y;
    float cx = p.x + offset.x * s.x, cy = p.y + offset.y * s.y;
    return {cx - w / 2, cy - h / 2, w, h};
}

}  // namespace engine
