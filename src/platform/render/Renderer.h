#pragma once
// A backend that draws the current scene. Drawing reads the scene and changes nothing in it.

namespace engine {

class Engine;

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void Render(const Engine& engine) = 0;
};

}  // namespace engine
