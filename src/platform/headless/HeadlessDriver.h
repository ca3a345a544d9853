#pragma once
// The headless backend's frame: exactly the engine's frame, never a sleep, no pixels.

#include "platform/engine/Engine.h"
#include "platform/engine/FrameDriver.h"

namespace engine {

class HeadlessDriver : public FrameDriver {
  public:
    explicit HeadlessDriver(Engine& engine) : engine_(engine) {}
    void Step(double seconds) override { engine_.Frame(seconds); }

  private:
    Engine& engine_;
};

}  // namespace engine
