#pragma once
// For in-process account-screen tests (the program's own settle is ServiceCommands'): runs frames until
// the services have nothing on their way, so that a script can wait for requests (a login's password
// hashing, a database read) whatever they take in real time. It waits in real time while a request runs and
// steps a frame only when the main thread has work (a continuation) or everything has ended; after a frame
// that leaves nothing pending it stops. So the game time it steps depends on the rounds of requests, not on
// how long they take. It gives up after a minute.

#include <string>

namespace engine {
class Engine;
}

class ScriptPlayer;

class SettleCommand {
  public:
    SettleCommand(ScriptPlayer& player, engine::Engine& engine) : player_(&player), engine_(&engine) {}
    // Runs "settle"; returns an error text, or "".
    std::string operator()(const std::string& rest) const;

  private:
    bool Busy() const;

    ScriptPlayer* player_;
    engine::Engine* engine_;
};
