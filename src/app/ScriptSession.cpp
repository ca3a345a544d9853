/*
 * Joins the dump, the script player and the service commands into one session and registers the
 * game's verbs. The members are built in their declared order, which matters: the service commands
 * are given the player, so it must exist before them.
 */
#include "app/ScriptSession.h"

#include "app/AccountCommands.h"
#include "app/AdsCommand.h"
#include "app/ButtonCommand.h"
#include "platform/engine/Engine.h"
#include "platform/services/ads/embedded/LocalAdsProvider.h"
#include "platform/services/embedded/EmbeddedServices.h"

// The cast yields null when the services are not the embedded ones.
ScriptSession::ScriptSession(engine::Engine& engine, engine::FrameDriver& driver,
                             services::Services& services, services::LocalAdsProvider& ads, std::ostream& out,
                             std::ostream& err)
    : dump_(engine, &ads),
      player_(
          engine, driver, [this] { return dump_.Line(); }, out, err),
      serviceCommands_(services, dynamic_cast<services::EmbeddedServices*>(&services), player_, out, err) {
    AccountCommands::Register(player_, engine, ButtonCommand(engine));
    player_.AddCommand("ads", AdsCommand(ads));
    player_.AddCommand("focus", [&engine](const std::string& rest) -> std::string {
        if (rest != "lost" && rest != "gained") return "focus takes lost or gained, not '" + rest + "'";
        engine.SetFocus(rest == "gained");
        return "";
    });
    serviceCommands_.Register(player_);
}
