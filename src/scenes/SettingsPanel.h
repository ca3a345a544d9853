#pragma once
// The settings panel of the game scene, opened by the menu's "Settings" control: the object
// "SettingsView" with its component, and the panel "settingspanel" (inactive until opened) holding the
// title, the close control "SettingsClose" and one row per setting: a caption and a switch control named
// after the setting's preference key with "Setting" before it (e.g. "Settingsesacik").

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class SettingsPanel {
  public:
    static constexpr const char* kPanelName = "settingspanel";

    static void Build(engine::Scene& scene, engine::GameObject& canvas);
};
