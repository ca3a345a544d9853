#pragma once
// The scripted-play command "button OP": calls the menu operation OP of the current scene's menu, as its
// control does.

#include <string>

namespace engine {
class Engine;
}

class ButtonCommand {
public:
    explicit ButtonCommand(engine::Engine& engine) : engine_(&engine) {}
    // Runs "OP"; returns an error text, or "".
    std::string operator()(const std::string& rest) const;

private:
    engine::Engine* engine_;
};
