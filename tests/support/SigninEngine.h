#pragma once
// A headless engine with the real scenes (0 the sign-in screen, 1 the game) and the embedded services in
// a data directory, pumped every frame as the app does. Several runs on one directory, one after the
// other, play a restart of the app.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/Settler.h"
#include "leaderboard/SigninSampleScript.h"
#include "platform/engine/Engine.h"
#include "platform/services/embedded/EmbeddedServices.h"
#include "platform/ui/Button.h"
#include "scenes/GameScene.h"
#include "scenes/SigninScene.h"

namespace test_support {

class SigninEngine {
  public:
    using MakeServices = std::function<std::unique_ptr<services::Services>(engine::Log&)>;

    explicit SigninEngine(const std::filesystem::path& dataDir, int firstScene = SigninScene::kBuildIndex,
                          bool debug = false)
        : SigninEngine(
              dataDir,
              [dataDir](engine::Log& log) {
                  return std::make_unique<services::EmbeddedServices>(dataDir, log);
              },
              firstScene, debug) {}
    // With other services than the embedded ones.
    SigninEngine(const std::filesystem::path& dataDir, const MakeServices& make,
                 int firstScene = SigninScene::kBuildIndex, bool debug = false)
        : engine_(std::make_unique<engine::Engine>(engine::EngineOptions{dataDir, 7})),
          services_(make(engine_->log())) {
        engine_->SetServices(services_.get());
        engine_->AddFrameHook([this] { services_->MainThread().Pump(); });
        engine_->screen().SetSize(1080, 1920);
        engine_->AddScene(SigninScene::Builder(debug));
        engine_->AddScene(GameScene::Builder());
        engine_->LoadScene(firstScene);
    }
    SigninEngine(const SigninEngine&) = delete;
    SigninEngine& operator=(const SigninEngine&) = delete;
    ~SigninEngine() {
        // The components may still hold service tasks; they go first.
        engine_.reset();
        services_.reset();
    }

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return engine_->scene(); }
    // The embedded services; only for an engine made with them.
    services::EmbeddedServices& services() { return dynamic_cast<services::EmbeddedServices&>(*services_); }
    SigninSampleScript* signin() { return SigninSampleScript::instance.Get(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame(1.0 / 60.0);
    }
    // Frames until no service work is pending any more.
    void Settle() {
        EXPECT_TRUE(Settler::Settle(
            *services_, [this] { Frames(1); }, std::chrono::seconds(20)))
            << "the services did not settle";
    }
    // Presses the control of that name in the loaded scene (also one in the menu's closed "More" list).
    void Press(const std::string& name) {
        engine::GameObject* object = scene().FindIncludingInactive(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<engine::Button>()->Click();
    }
    // From the sign-in screen: a Google sign-in with this local account, then the game.
    void SignInWithGoogle(const services::GoogleProfile& profile) {
        Settle();
        services().GoogleAccounts().AnswerNextSignIn(services::SignInAnswer::Account(profile));
        Press("OnSignIn");
        Settle();
        ASSERT_EQ(scene().buildIndex(), GameScene::kBuildIndex) << "the Google sign-in did not open the game";
    }
    // Writes a fixture as the database's owner and waits for it.
    void Store(const std::string& path, const services::Json& value) {
        Await(services().LocalDatabase().SetAsOwner(path, value));
    }
    services::Json Stored(const std::string& path) {
        auto read = services().LocalDatabase().GetReference(path).GetValueAsync();
        Await(read);
        return read.IsCompletedSuccessfully() ? read.Result().Value() : services::Json("read failed");
    }
    bool Logged(const std::string& text) const { return engine_->log().Contains(text); }
    int CountLogged(const std::string& text) const {
        int n = 0;
        for (const auto& e : engine_->log().Entries()) n += e.text == text;
        return n;
    }

  private:
    template <class T>
    static void Await(const services::Task<T>& task) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << "a fixture did not reach the database";
    }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<services::Services> services_;
};

}  // namespace test_support
