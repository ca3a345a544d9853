#pragma once
// The dump's "signin" and "leaderboard" members: the kept sign-in component's account fields and status
// list, the authentication service's current user and the loading panel; the leaderboard panel and its
// rows, top to bottom, as their labels show them.

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

class SigninDump {
  public:
    // Null when there is no sign-in component.
    static nlohmann::ordered_json Signin(const engine::Engine& engine);
    // Null when the scene has no leaderboard panel.
    static nlohmann::ordered_json Leaderboard(const engine::Engine& engine);
};
