/*
 * Assembles the program and runs it. Setup makes the engine, then the services, their connection
 * and the ads, registers the scenes and loads the first one; Run then hands over to the headless
 * or window path and saves the preferences afterwards. The scenes receive plain pointers to
 * objects owned here, so the order of construction and teardown matters.
 */
#include "app/App.h"

#include <fstream>
#include <iostream>
#include <stdexcept>

#include "app/DataDir.h"
#include "app/ScriptSession.h"
#include "app/ServicesConnection.h"
#include "app/ServicesFactory.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/ads/embedded/LocalAdsProvider.h"
#ifdef __EMSCRIPTEN__
#include "platform/services/ads/placement/WebAdPlacement.h"
#endif
#include "scenes/AccountScene.h"
#include "scenes/GameScene.h"
#include "scenes/SigninScene.h"

namespace {
constexpr int kHeadlessWidth = 1080;
constexpr int kHeadlessHeight = 1920;
}  // namespace

App::App(CommandLine options) : options_(std::move(options)) {}
App::~App() {
    // The services' threads may still wake the engine until the connection ends. The scene's
    // components may still hold service tasks; they go before the services.
    connection_.reset();
    // The game scene was given a plain pointer to one of the ads providers, so the engine and its
    // scenes go before both.
    engine_.reset();
    pageAds_.reset();
    ads_.reset();
    services_.reset();
}

bool App::Setup() {
    std::string error;
    auto dataDir = ResolveDataDir(options_.dataDir, error);
    // Not fatal: the game goes on without storage.
    if (!error.empty()) std::cerr << "solitaire: " << error << "; nothing will be stored\n";
    // This runs before the engine exists, so the count is kept until there is a log to report it
    // to.
    const int stale = dataDir.empty() ? 0 : engine::AtomicFile::RemoveStale(dataDir);
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineOptions{dataDir, options_.seed, [](const engine::LogEntry& e) {
                                  std::cerr << "[" << engine::LogLevelName(e.level) << "] " << e.text << "\n";
                              }});
    if (stale > 0)
        engine_->log().Info("Removed " + std::to_string(stale) +
                            " temporary files left by runs that were stopped");
    try {
        services_ = services::CreateServices(
            services::ServicesSettings{options_.services, dataDir, options_.servicesConfig}, engine_->log());
    } catch (const std::invalid_argument& e) {
        // Only an invalid argument is turned into a message and a failed set-up; other exceptions
        // pass on to the caller.
        std::cerr << "solitaire: " << e.what() << "\n";
        return false;
    }
    connection_ = std::make_unique<ServicesConnection>(*engine_, *services_);
    engine_->AddScene(SigninScene::Builder(options_.debug));
    ads_ = std::make_unique<services::LocalAdsProvider>(*engine_);
#ifdef __EMSCRIPTEN__
    // A page that names a publisher id shows the network's ads; any other, the game's own.
    pageAds_ = services::CreatePageAdsProvider(*engine_);
#endif
    // The local provider is made even when the page's own is used, because the script session is
    // always given it.
    services::AdsProvider* ads = pageAds_ ? pageAds_.get() : ads_.get();
    if (options_.deal) dealRequest_.Request(*options_.deal);
    // A deal asked for on the command line is a new game: a saved game is not resumed.
    if (options_.seed) dealRequest_.RequestNewDeal();
    engine_->AddScene(GameScene::Builder(GameOptions{options_.debug, ads, {}, &dealRequest_}));
    engine_->AddScene(AccountScene::Build);
    int first = options_.scene.value_or(SigninScene::kBuildIndex);
    // Checked after the scenes are added, since the count is the limit: with three scenes, 3 is
    // refused.
    if (first >= engine_->SceneCount()) {
        std::cerr << "solitaire: there is no scene " << first << "\n";
        return false;
    }
    // The screen must have its size and density before the scene loads: AdManager reads both in
    // Awake to lay out the ad area.
    ApplyScreenOptions();
    engine_->LoadScene(first);
    return true;
}

int App::Run() {
    if (options_.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (!Setup()) return 2;
    int status = options_.headless ? RunHeadless() : RunWindow();
    // Saved whatever the status, so a script that failed still keeps its preferences.
    engine_->prefs().Save();
    return status;
}

void App::ApplyScreenOptions() {
    engine::Screen& screen = engine_->screen();
    // The default size applies to any run without a screen option; density and safe area are left
    // alone unless given.
    engine::Resolution size = options_.screen.value_or(engine::Resolution{kHeadlessWidth, kHeadlessHeight});
    screen.SetSize(size.width, size.height);
    if (options_.dpi) screen.dpi = *options_.dpi;
    if (options_.safeArea) screen.safeArea = *options_.safeArea;
}

int App::RunHeadless() {
    engine::HeadlessBackend backend(*engine_);
    return PlayScript(backend.driver());
}

int App::PlayScript(engine::FrameDriver& driver) {
    ScriptSession session(*engine_, driver, *services_, *ads_, std::cout, std::cerr);
    // With no script named, or "-", the lines come from standard input.
    if (!options_.script || *options_.script == "-") return session.player().Play(std::cin);
    std::ifstream file(*options_.script);
    if (!file) {
        std::cerr << "solitaire: cannot read the script " << *options_.script << "\n";
        return 2;
    }
    return session.player().Play(file);
}
