#include "app/App.h"

#include <fstream>
#include <iostream>

#include "app/AccountCommands.h"
#include "app/DataDir.h"
#include "app/ScriptPlayer.h"
#include "app/SettleCommand.h"
#include "app/StateDump.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/services/ServicesFactory.h"
#include "scenes/AccountScene.h"
#include "scenes/GameScene.h"

namespace {
constexpr int kHeadlessWidth = 1080;
constexpr int kHeadlessHeight = 1920;
}  // namespace

App::App(CommandLine options) : options_(std::move(options)) {}
App::~App() {
    // The scene's components may still hold service tasks; they go first.
    engine_.reset();
    services_.reset();
}

bool App::Setup() {
    std::string error;
    auto dataDir = ResolveDataDir(options_.dataDir, error);
    if (!error.empty()) std::cerr << "solitaire: " << error << "; nothing will be stored\n";
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{dataDir, options_.seed});
    engine_->log().SetSink([](const engine::LogEntry& e) {
        std::cerr << "[" << engine::LogLevelName(e.level) << "] " << e.text << "\n";
    });
    services_ = services::CreateServices(services::ServicesSettings{"embedded", dataDir}, engine_->log());
    engine_->SetServices(services_.get());
    engine_->AddFrameHook([this] { services_->MainThread().Pump(); });
    // Scene 0 is the sign-in screen; until it exists, the game opens in scene 1.
    engine_->AddScene([](engine::Scene&) {});
    engine_->AddScene(GameScene::Build);
    engine_->AddScene(AccountScene::Build);
    int first = options_.scene.value_or(GameScene::kBuildIndex);
    if (first >= engine_->SceneCount()) {
        std::cerr << "solitaire: there is no scene " << first << "\n";
        return false;
    }
    engine_->LoadScene(first);
    return true;
}

int App::Run() {
    if (options_.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (!Setup()) return 2;
    int status = RunHeadless();
    engine_->prefs().Save();
    return status;
}

int App::RunHeadless() {
    engine_->screen().SetSize(kHeadlessWidth, kHeadlessHeight);
    engine::HeadlessAudio audio;
    engine_->SetAudio(&audio);
    engine::HeadlessDriver driver(*engine_);
    int status = PlayScript(driver);
    engine_->SetAudio(nullptr);
    return status;
}

int App::PlayScript(engine::FrameDriver& driver) {
    StateDump dump(*engine_);
    ScriptPlayer player(*engine_, driver, [&dump] { return dump.Line(); }, std::cout, std::cerr);
    AccountCommands::Register(player, *engine_);
    player.AddCommand("settle", SettleCommand(player, *engine_));
    if (!options_.script || *options_.script == "-") return player.Play(std::cin);
    std::ifstream file(*options_.script);
    if (!file) {
        std::cerr << "solitaire: cannot read the script " << *options_.script << "\n";
        return 2;
    }
    return player.Play(file);
}
