// The leaderboard: the frame in which a full leaderboard's 50 rows are built, and ordering a tree of
// 10,000 records by time in the embedded database (the order alone, and the whole query from the file).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "BenchData.h"
#include "app/Settler.h"
#include "leaderboard/SigninSampleScript.h"
#include "platform/engine/Engine.h"
#include "platform/services/ChildOrder.h"
#include "platform/services/embedded/EmbeddedServices.h"
#include "platform/ui/Button.h"
#include "scenes/GameScene.h"
#include "scenes/LeaderboardPanel.h"
#include "scenes/SigninScene.h"
#include "support/TempDir.h"

namespace {

using services::Json;

using bench_data::Await;
using bench_data::Records;
// The benchmarks share the tests' temporary-directory helper.
using ScratchDir = test_support::TempDir;

// The game scene after an anonymous sign-in, with 60 records in the leaderboard tree.
class LeaderboardScene {
  public:
    LeaderboardScene()
        : engine_(std::make_unique<engine::Engine>(engine::EngineOptions{dir_.path(), 7})),
          services_(std::make_unique<services::EmbeddedServices>(dir_.path(), engine_->log())) {
        engine_->SetServices(services_.get());
        engine_->AddFrameHook([this] { services_->MainThread().Pump(); });
        engine_->AddScene(SigninScene::Builder(false));
        engine_->AddScene(GameScene::Builder());
        engine_->LoadScene(SigninScene::kBuildIndex);
        Await(services_->LocalDatabase().SetAsOwner("userssolitare", Records(60)));
        Settle();
        Press("AnonymousSignIn");
        Settle();
    }
    ~LeaderboardScene() {
        engine_.reset();
        services_.reset();
    }

    // Starts a load and waits, outside any frame, until its query has ended.
    bool StartLoad() {
        if (!Press("LoadLeaderboard")) return false;
        while (services_->Busy() && services_->MainThread().Pending() == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        return true;
    }
    void Frame() { engine_->Frame(1.0 / 60.0); }
    std::size_t Rows() const {
        const engine::GameObject* container =
            engine_->scene().FindIncludingInactive(LeaderboardPanel::kContainerName);
        return container ? container->children().size() : 0;
    }
    // False when the panel is not open to be closed.
    bool Close() {
        if (!Press(LeaderboardPanel::kCloseName)) return false;
        Settle();
        return true;
    }
    // Whatever went wrong on the way: the sign-in, the game scene or the services' settling.
    const std::string& Problem() const { return problem_; }

  private:
    bool Press(const char* name) {
        // The menu's controls may stand in its closed "More" list.
        engine::GameObject* control = engine_->scene().FindIncludingInactive(name);
        engine::Button* button = control ? control->GetComponent<engine::Button>() : nullptr;
        if (!button) {
            problem_ = std::string("no control ") + name + " to press";
            return false;
        }
        button->Click();
        return true;
    }
    // As the scripted settle: however many frames the sign-in and the database link take.
    void Settle() {
        if (!Settler::Settle(
                *services_, [this] { Frame(); }, kPatience))
            problem_ = "the services did not settle";
    }

    static constexpr std::chrono::seconds kPatience{10};

    ScratchDir dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<services::EmbeddedServices> services_;
    std::string problem_;
};

void BuildFiftyRows(benchmark::State& state) {
    LeaderboardScene scene;
    std::size_t rows = 0;
    for (auto _ : state) {
        if (!scene.Problem().empty() || !scene.StartLoad()) {
            state.SkipWithError(scene.Problem().c_str());
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        scene.Frame();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        rows = scene.Rows();
        if (!scene.Close()) {
            state.SkipWithError(scene.Problem().c_str());
            break;
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BuildFiftyRows)->UseManualTime()->Unit(benchmark::kMicrosecond);

void OrderTenThousandRecords(benchmark::State& state) {
    const Json records = Records(10000);
    const services::ChildOrder byTime(services::DatabasePath::Parse("kullanicizaman"));
    const std::optional<std::size_t> limit =
        state.range(0) > 0 ? std::optional<std::size_t>(static_cast<std::size_t>(state.range(0)))
                           : std::nullopt;
    for (auto _ : state) benchmark::DoNotOptimize(byTime.Apply(records, limit));
}
BENCHMARK(OrderTenThousandRecords)->Arg(60)->Arg(0)->Unit(benchmark::kMillisecond);

void QueryFastestOfTenThousand(benchmark::State& state) {
    ScratchDir dir;
    engine::Log log;
    services::EmbeddedServices embedded(dir.path(), log);
    Await(embedded.LocalDatabase().SetAsOwner("userssolitare", Records(10000)));
    const services::Query query = embedded.LocalDatabase()
                                      .GetReference("userssolitare")
                                      .OrderByChild("kullanicizaman")
                                      .LimitToFirst(60);
    for (auto _ : state) {
        const auto read = query.GetValueAsync();
        Await(read);
        benchmark::DoNotOptimize(read.Result().ChildrenCount());
    }
}
BENCHMARK(QueryFastestOfTenThousand)->Unit(benchmark::kMillisecond);

}  // namespace
