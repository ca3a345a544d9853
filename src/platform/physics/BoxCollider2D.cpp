/*
 * Derives a box's world rectangle from its object's position and scale, and has each waking box
 * hook the physics point query into the engine's hit test.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Physics2D.h"

namespace engine {

void BoxCollider2D::Awake() { engine().SetHitTest(Engine::HitOrder::World, &Physics2D::HitTestScreen); }

Rect BoxCollider2D::WorldBounds() const {
    Vec3 p = gameObject().WorldPosition();
    Vec3 s = gameObject().LossyScale();
    float w = size.x * s.x, h = size.y * s.y;
    float cx = p.x + offset.x * s.x, cy = p.y + offset.y * s.y;
    return {cx - w / 2, cy - h / 2, w, h};
}

}  // namespace engine
