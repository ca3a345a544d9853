#include "app/App.h"

#include <fstream>
#include <iostream>

#include "app/ButtonCommand.h"
#include "app/DataDir.h"
#include "app/ScriptPlayer.h"
#include "app/StateDump.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDriver.h"
#include "scenes/GameScene.h"

namespace {
constexpr int kHeadlessWidth = 1080;
constexpr int kHeadlessHeight = 1920;
}  // namespace

App::App(CommandLine options) : options_(std::move(options)) {}
App::~App() = default;

bool App::Setup() {
    std::string error;
    auto dataDir = ResolveDataDir(options_.dataDir, error);
    if (!error.empty()) std::cerr << "solitaire: " << error << "; nothing will be stored\n";
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{dataDir, options_.seed});
    engine_->log().SetSink([](const engine::LogEntry& e) {
        std::cerr << "[" << engine::LogLevelName(e.level) << "] " << e.text << "\n";
    });
    // Scene 0 is the sign-in screen; until it exists, the game opens in scene 1.
    engine_->AddScene([](engine::Scene&) {});
    engine_->AddScene(GameScene::Build);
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
    player.AddCommand("button", ButtonCommand(*engine_));
    if (!options_.script || *options_.script == "-") return player.Play(std::cin);
    std::ifstream file(*options_.script);
    if (!file) {
        std::cerr << "solitaire: cannot read the script " << *options_.script << "\n";
        return 2;
    }
    return player.Play(file);
}
