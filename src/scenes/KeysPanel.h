#pragma once
// The list of keys of the game scene, opened and closed by F1: the panel "keyspanel" (inactive until
// opened) holding the title, the close control "KeysClose" and one line "KeysLine0", "KeysLine1", ...
// per key.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class KeysPanel {
  public:
    static constexpr const char* kPanelName = "keyspanel";

    // The panel under the canvas, inactive; returned for the shortcuts to open.
    static engine::GameObject& Build(engine::Scene& scene, engine::GameObject& canvas);
};
