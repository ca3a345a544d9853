#pragma once
// The scripted-play command "button OP": runs the menu operation OP of the scene's UIButtons by name,
// as the control bound to it would.

#include <string>

namespace engine {
class Engine;
}

class ButtonCommand {
public:
    // Returns an error text, or "" when the operation ran.
    static std::string Run(engine::Engine& engine, const std::string& rest);
};
