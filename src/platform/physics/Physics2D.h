#pragma once
// Point queries over the enabled hit boxes of a scene's active objects.

#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class BoxCollider2D;
class Scene;
class Engine;
class GameObject;

class Physics2D {
  public:
    // Every enabled hit box that contains the point, nearest the viewer first (smallest world z; ties:
    // higher draw order first). Fills `hits` (cleared first) so a caller can reuse its storage.
    static void OverlapPointAll(const Scene& scene, Vec2 worldPoint, std::vector<BoxCollider2D*>& hits);
    static std::vector<BoxCollider2D*> OverlapPointAll(const Scene& scene, Vec2 worldPoint);
    // The nearest such hit box, or null.
    static BoxCollider2D* OverlapPoint(const Scene& scene, Vec2 worldPoint);
    // The engine's World hit test: the object of the nearest enabled hit box under the screen point, seen
    // through the main camera; null without a camera.
    static GameObject* HitTestScreen(const Engine& engine, Vec2 screenPoint);
    // True when a is nearer the viewer than b, by the rule above.
    static bool Nearer(const BoxCollider2D& a, const BoxCollider2D& b);
};

}  // namespace engine
