#pragma once
// A headless engine with one empty scene, stepped by hand at 60 frames a second, with the headless
// backend's in-memory clipboard.

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/headless/MemoryClipboard.h"
#include "platform/render/Camera.h"

namespace test_support {

class TestEngine {
  public:
    explicit TestEngine(std::function<void(engine::Scene&)> build = {}) : engine_(engine::EngineOptions{}) {
        engine_.AddScene([build](engine::Scene& scene) {
            engine::GameObject& camera = scene.CreateObject("Main Camera");
            camera.tag = "MainCamera";
            camera.localPosition = {0, 0, -10};
            camera.AddComponent<engine::Camera>();
            if (build) build(scene);
        });
        engine_.SetClipboard(&clipboard_);
        engine_.screen().SetSize(1000, 1000);
        engine_.LoadScene(0);
    }
    engine::Engine& engine() { return engine_; }
    engine::Scene& scene() { return engine_.scene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Frame(1.0 / 60.0);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  private:
    engine::MemoryClipboard clipboard_;  // declared first: outlives the engine that points at it
    engine::Engine engine_;
};

}  // namespace test_support
