#pragma once
// Finds a screen point at which a press reaches a given object: a point of its hit box (or its
// user-interface rectangle) where nothing nearer the viewer covers it.

#include <optional>

#include "platform/engine/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class VisiblePoint {
  public:
    // The sample point nearest the middle of the object's visible part, in screen pixels.
    static std::optional<engine::Vec2> Find(const engine::Engine& engine, const engine::GameObject& object);
};
