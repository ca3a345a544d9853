#pragma once
// A headless engine that loads the real account screen (scene 2; scenes 0 and 1 are left empty) with the
// embedded services in a fresh data directory, or with scripted ones, stepped at 60 frames a second. It
// plays script lines through the real script commands (type, key, button, settle) and reads the screen
// through the dump.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "account/FirebaseManager.h"
#include "app/AccountCommands.h"
#include "app/AccountDump.h"
#include "app/ScriptPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/MemoryClipboard.h"
#include "platform/services/embedded/EmbeddedServices.h"
#include "scenes/AccountScene.h"
#include "support/ScriptedServices.h"
#include "support/SettleCommand.h"
#include "support/TempDir.h"

namespace test_support {

class AccountScreen {
  public:
    // With the embedded services in a fresh data directory.
    AccountScreen() : AccountScreen(nullptr) {}
    // With these services (null: the embedded ones).
    explicit AccountScreen(std::unique_ptr<services::Services> services)
        : engine_(std::make_unique<engine::Engine>(engine::EngineOptions{})), services_(std::move(services)) {
        if (!services_) services_ = std::make_unique<services::EmbeddedServices>(dir.path(), engine_->log());
        engine_->SetClipboard(&clipboard_);  // the headless backend's
        engine_->SetServices(services_.get());
        engine_->AddFrameHook([this] { services_->MainThread().Pump(); });
        engine_->screen().SetSize(1080, 1920);
        engine_->AddScene([](engine::Scene&) {});
        engine_->AddScene([](engine::Scene&) {});
        engine_->AddScene(AccountScene::Build);
        engine_->LoadScene(AccountScene::kBuildIndex);
        driver_ = std::make_unique<engine::HeadlessDriver>(*engine_);
        player_ = std::make_unique<ScriptPlayer>(
            *engine_, *driver_, [] { return std::string(); }, out_, err_);
        AccountCommands::Register(*player_, *engine_);
        player_->AddCommand("settle", SettleCommand(*player_, *engine_));
    }
    AccountScreen(const AccountScreen&) = delete;
    AccountScreen& operator=(const AccountScreen&) = delete;
    ~AccountScreen() {
        // The components first: they may still wait on the services.
        player_.reset();
        engine_.reset();
        services_.reset();
    }

    engine::Engine& engine() { return *engine_; }
    services::Services& services() { return *services_; }
    FirebaseManager& manager() { return *engine_->scene().FindObjectOfType<FirebaseManager>(); }

    // Plays the lines; a bad line fails the test.
    void Play(const std::string& script) {
        std::istringstream in(script);
        ASSERT_EQ(player_->Play(in), 0) << err_.str();
    }
    void Frames(int n) { player_->Frames(n); }
    // Frames, with a pause for the services' threads between them, until the condition holds; fails the
    // test after 20 seconds.
    template <class Condition>
    void FramesUntil(Condition done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "timed out";
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The screen as the dump shows it.
    nlohmann::ordered_json State() { return AccountDump::Of(manager()); }
    std::string Label(const std::string& name) { return State()["labels"][name].get<std::string>(); }

    TempDir dir;

  private:
    engine::MemoryClipboard clipboard_;  // declared first: outlives the engine that points at it
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<services::Services> services_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    std::ostringstream out_, err_;
    std::unique_ptr<ScriptPlayer> player_;
};

// The account screen on scripted services (see ScriptedServices.h).
struct ScriptedAccountScreen {
    ScriptedServices* services = new ScriptedServices();
    AccountScreen screen{std::unique_ptr<services::Services>(services)};

    // Reports the check available and waits until its continuation has set the handles.
    void Ready() {
        services->check.Report(services::DependencyStatus::Available);
        screen.FramesUntil([&] { return static_cast<bool>(screen.manager().auth); });
    }
};

}  // namespace test_support
