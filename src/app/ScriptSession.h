#pragma once
// Scripted play with every command the game knows: the player with the account, button, ads and service
// commands, and the dump they print. The headless run and the window's script play a stream through it;
// the browser page runs one line at a time (solitaire.command).

#include <iosfwd>
#include <string>

#include "app/ScriptPlayer.h"
#include "app/ServiceCommands.h"
#include "app/StateDump.h"

namespace engine {
class Engine;
class FrameDriver;
}  // namespace engine

namespace services {
class LocalAdsProvider;
class Services;
}  // namespace services

class ScriptSession {
  public:
    // Everything given must outlive the session.
    ScriptSession(engine::Engine& engine, engine::FrameDriver& driver, services::Services& services,
                  services::LocalAdsProvider& ads, std::ostream& out, std::ostream& err);
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    ScriptPlayer& player() { return player_; }

  private:
    StateDump dump_;
    ScriptPlayer player_;
    ServiceCommands serviceCommands_;
};
