#include "app/App.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "app/AccountCommands.h"
#include "app/AdsCommand.h"
#include "app/ButtonCommand.h"
#include "app/DataDir.h"
#include "app/GoogleChooser.h"
#include "app/ScriptPlayer.h"
#include "app/ServiceCommands.h"
#include "app/ServicesConnection.h"
#include "app/ServicesFactory.h"
#include "app/StateDump.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/ads/embedded/LocalAdsProvider.h"
#include "platform/services/embedded/EmbeddedServices.h"
#include "scenes/AccountScene.h"
#include "scenes/GameScene.h"
#include "scenes/SigninScene.h"

namespace {
constexpr int kHeadlessWidth = 1080;
constexpr int kHeadlessHeight = 1920;

// Scripted play in the window: frame by frame at the pace a person would see it.
class PacedWindowDriver : public engine::FrameDriver {
  public:
    explicit PacedWindowDriver(engine::SdlWindow& window)
        : window_(window), next_(std::chrono::steady_clock::now()) {}
    void Step(double seconds) override {
        window_.Step(seconds);
        next_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds));
        std::this_thread::sleep_until(next_);
    }

  private:
    engine::SdlWindow& window_;
    std::chrono::steady_clock::time_point next_;
};
}  // namespace

App::App(CommandLine options) : options_(std::move(options)) {}
App::~App() {
    // The services' threads may still wake the engine until the connection ends. The scene's
    // components may still hold service tasks; they go before the services.
    connection_.reset();
    engine_.reset();
    ads_.reset();
    services_.reset();
}

bool App::Setup() {
    std::string error;
    auto dataDir = ResolveDataDir(options_.dataDir, error);
    if (!error.empty()) std::cerr << "solitaire: " << error << "; nothing will be stored\n";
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
        std::cerr << "solitaire: " << e.what() << "\n";
        return false;
    }
    connection_ = std::make_unique<ServicesConnection>(*engine_, *services_);
    engine_->AddScene(SigninScene::Builder(options_.debug));
    ads_ = std::make_unique<services::LocalAdsProvider>(*engine_);
    if (options_.deal) dealRequest_.Request(*options_.deal);
    // A deal asked for on the command line is a new game: a saved game is not resumed.
    if (options_.seed) dealRequest_.RequestNewDeal();
    engine_->AddScene(GameScene::Builder(GameOptions{options_.debug, ads_.get(), {}, &dealRequest_}));
    engine_->AddScene(AccountScene::Build);
    int first = options_.scene.value_or(SigninScene::kBuildIndex);
    if (first >= engine_->SceneCount()) {
        std::cerr << "solitaire: there is no scene " << first << "\n";
        return false;
    }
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
    engine_->prefs().Save();
    return status;
}

void App::ApplyScreenOptions() {
    engine::Screen& screen = engine_->screen();
    engine::Resolution size = options_.screen.value_or(engine::Resolution{kHeadlessWidth, kHeadlessHeight});
    screen.SetSize(size.width, size.height);
    if (options_.dpi) screen.dpi = *options_.dpi;
    if (options_.safeArea) screen.safeArea = *options_.safeArea;
}

int App::RunHeadless() {
    engine::HeadlessBackend backend(*engine_);
    return PlayScript(backend.driver());
}

int App::RunWindow() {
    auto window = engine::SdlWindow::Open(*engine_);
    if (!window) {
        std::cerr << "solitaire: the window could not be opened (the log above says why); "
                     "--headless plays without one\n";
        return 1;
    }
    // In the window an interactive Google sign-in lets the player choose among the local profiles.
    if (auto* embedded = dynamic_cast<services::EmbeddedServices*>(services_.get()))
        GoogleChooser::Install(embedded->GoogleAccounts(), *engine_);
    int status = 0;
    if (options_.script) {
        PacedWindowDriver driver(*window);
        status = PlayScript(driver);
    } else {
        window->Run();
    }
    if (options_.screenshot) {
        if (auto error = window->SaveScreenshot(*options_.screenshot)) {
            std::cerr << "solitaire: " << *error << "\n";
            if (status == 0) status = 1;
        }
    }
    return status;
}

int App::PlayScript(engine::FrameDriver& driver) {
    StateDump dump(*engine_, ads_.get());
    ScriptPlayer player(
        *engine_, driver, [&dump] { return dump.Line(); }, std::cout, std::cerr);
    AccountCommands::Register(player, *engine_, ButtonCommand(*engine_));
    player.AddCommand("ads", AdsCommand(*ads_));
    player.AddCommand("focus", [this](const std::string& rest) -> std::string {
        if (rest != "lost" && rest != "gained") return "focus takes lost or gained, not '" + rest + "'";
        engine_->SetFocus(rest == "gained");
        return "";
    });
    ServiceCommands serviceCommands(*services_, dynamic_cast<services::EmbeddedServices*>(services_.get()),
                                    player, std::cout, std::cerr);
    serviceCommands.Register(player);
    if (!options_.script || *options_.script == "-") return player.Play(std::cin);
    std::ifstream file(*options_.script);
    if (!file) {
        std::cerr << "solitaire: cannot read the script " << *options_.script << "\n";
        return 2;
    }
    return player.Play(file);
}
