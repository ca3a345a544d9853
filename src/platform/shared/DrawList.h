#pragma once
// What a renderer draws of a scene, in the order it draws it: the sprites a camera sees and the
// top-level user-interface canvases. The lists keep their memory from pass to pass, so listing an
// unchanged scene allocates nothing once warm.

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class Camera;
class Canvas;
class Engine;
class Screen;
class SpriteRenderer;

class DrawList {
  public:
    // The enabled sprites with a picture on the camera's layers, by draw order, then far (larger z) to
    // near; ties keep the scene's order. Valid until the next call.
    const std::vector<const SpriteRenderer*>& Sprites(const Engine& engine, const Camera& camera);
    // The enabled canvases that stand inside no other, by sorting order; ties keep the scene's order.
    // Valid until the next call.
    const std::vector<const Canvas*>& Canvases(const Engine& engine);

    // The part of the screen a camera's viewport covers (a viewport may reach past the screen's edges).
    static Rect OnScreen(Rect viewport, const Screen& screen);
    // A sprite's bounds as the camera shows them: its lower-left and upper-right corners in screen
    // pixels (in the other order where the camera mirrors).
    static std::pair<Vec2, Vec2> OnScreen(const Camera& camera, const SpriteRenderer& sprite);

  private:
    struct SpriteEntry {
        const SpriteRenderer* renderer;
        int order;
        float z;
        std::size_t index;
    };
    struct CanvasEntry {
        const Canvas* canvas;
        std::size_t index;
    };

    std::vector<SpriteEntry> spriteEntries_;
    std::vector<const SpriteRenderer*> sprites_;
    std::vector<CanvasEntry> canvasEntries_;
    std::vector<const Canvas*> canvases_;
};

}  // namespace engine
