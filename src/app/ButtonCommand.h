#pragma once
// The scripted-play command "button OP [ARG]": in the game scene, the menu operation OP, as its control
// calls it ("removechild NAME" empties the object NAME, "setscore SECONDS" uploads a time); in any scene,
// else, a press of the control named OP (the controls are named after the operation they call).

#include <string>

namespace engine {
class Engine;
}

class UIButtons;

class ButtonCommand {
  public:
    explicit ButtonCommand(engine::Engine& engine) : engine_(&engine) {}
    // Runs "OP [ARG]"; returns an error text, or "".
    std::string operator()(const std::string& rest) const;

  private:
    std::string RemoveChild(UIButtons& menu, const std::string& name) const;
    std::string SetScore(UIButtons& menu, const std::string& seconds) const;
    std::string PressControl(const std::string& name, const std::string& argument, bool hasMenu) const;

    engine::Engine* engine_;
};
