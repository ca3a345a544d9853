#pragma once
// The scripted-play command "button OP [ARG]": calls the menu operation OP of the current scene's menu, as
// its control does, and also the operations no control is bound to. Every operation that the menu finds
// by name takes no argument; "removechild NAME" takes the name of the object to empty.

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

    engine::Engine* engine_;
};
