#pragma once
// A 2D hit box centred on its object (plus offset), sized in local units and scaled with the object.
// Pointer presses land on enabled hit boxes; point queries find them.

#include "platform/engine/Component.h"

namespace engine {

class BoxCollider2D : public Behaviour<BoxCollider2D> {
  public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    Rect WorldBounds() const;
    bool OverlapPoint(Vec2 worldPoint) const { return WorldBounds().Contains(worldPoint); }

    // Registers the 2D physics' hit test with the engine (Engine::HitOrder::World).
    void Awake() override;
};

}  // namespace engine
