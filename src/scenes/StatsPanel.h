#pragma once
// The statistics panel of the game scene, opened by the menu's "Statistics" control: the object
// "StatsKeeper" with the StatsKeeper and StatsView components, and the panel "statspanel" (inactive until
// opened) holding the title, the close control "StatsClose", the lines "StatsLine0".."StatsLine6", the
// chart "StatsChart" with one bar "StatsBar0".."StatsBar29" per recent game, the control "StatsReset",
// and the question "StatsConfirm" with its answers "StatsResetYes" and "StatsResetNo".

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class StatsPanel {
  public:
    static constexpr const char* kPanelName = "statspanel";

    static void Build(engine::Scene& scene, engine::GameObject& canvas);
};
