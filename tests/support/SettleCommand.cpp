/*
 * Waits in a loop that either steps a script frame or sleeps, depending on what the services still
 * have pending.
 */
#include "support/SettleCommand.h"

#include <chrono>
#include <thread>

#include "app/ScriptPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/services/Services.h"

namespace {
constexpr auto kPatience = std::chrono::minutes(1);
constexpr auto kPoll = std::chrono::milliseconds(1);
}  // namespace

// An engine without services counts as idle.
bool SettleCommand::Busy() const {
    const services::Services* hub = engine_->services();
    return hub && hub->Busy();
}

std::string SettleCommand::operator()(const std::string& rest) const {
    if (!rest.empty()) return "settle takes nothing";
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!engine_->QuitRequested()) {
        if (!Busy()) {
            player_->Frames(1);  // the routines that waited on the requests go on in it
            // That frame may have started new requests, so one idle check is not enough.
            if (!Busy()) return "";
        } else if (engine_->services()->MainThread().Pending() > 0) {
            player_->Frames(1);
        } else if (std::chrono::steady_clock::now() > deadline) {
            // Reached only when nothing is queued for the main thread, so queued work still runs
            // past the deadline.
            return "settle: the services are still busy after a minute";
        } else {
            std::this_thread::sleep_for(kPoll);
        }
    }
    // A quit request ends the wait without an error.
    return "";
}
