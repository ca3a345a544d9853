#pragma once
// Runs one frame on a backend: the headless one only steps the engine; the window also takes input
// events and draws. Scripted play drives either through this.

namespace engine {

class FrameDriver {
  public:
    virtual ~FrameDriver() = default;
    virtual void Step(double seconds) = 0;
};

}  // namespace engine
