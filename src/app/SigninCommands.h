#pragma once
// The scripted-play command "button OP [ARG]" for the sign-in screen and the leaderboard: presses the
// control named OP in the loaded scene, as a tap on it would (the controls are named after the operation
// they call), or runs one of the menu's leaderboard operations that no control offers: "setscore SECONDS"
// (the upload with that time) and "getleaderboard" (the whole leaderboard to the log), both in the game
// scene only.

#include <string>

namespace engine {
class Engine;
}

class SigninCommands {
  public:
    explicit SigninCommands(engine::Engine& engine) : engine_(&engine) {}
    // Runs "OP [ARG]"; returns an error text, or "".
    std::string operator()(const std::string& rest) const;

  private:
    std::string MenuOperation(const std::string& name, const std::string& argument) const;
    std::string PressControl(const std::string& name, const std::string& argument) const;

    engine::Engine* engine_;
};
