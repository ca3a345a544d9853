#pragma once
// Draws a sprite at its object's world position, tinted by colour. Sprites are drawn by draw order
// (sortingOrder) first, then from far to near (larger z first).

#include "platform/engine/Component.h"
#include "platform/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Behaviour<SpriteRenderer> {
  public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    int sortingOrder = 0;
    // Drawn size in world units, before the object's scale (the sprite's own size when zero).
    Vec2 size{0, 0};

    Vec2 DrawnSize() const;
    // The drawn area in world space (x, y lower-left), through the object's world scale.
    Rect WorldBounds() const;
};

}  // namespace engine
