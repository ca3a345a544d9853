// The saved game: the frame in which a move is made and the game saved (the draw from the stock and its
// undo, each saved: the table read into plain values and handed to the engine's writer, whose thread
// makes the JSON text and replaces the file atomically, flushed to disk), beside the same frames with
// nothing stored, on a game with a history of 100 draws; the JSON text alone, and the table's reading
// alone, the part of the save that stays the frame's; and a frame in which nothing changed while the
// game is kept, which must allocate nothing.

#include <benchmark/benchmark.h>

#include <optional>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonRecord.h"
#include "play/UserInput.h"
#include "resume/SavedGameScene.h"
#include "scenes/GameScene.h"
#include "support/TempDir.h"
#include "table/Solitaire.h"

namespace {

constexpr int kHistory = 100;

// The game scene on a headless engine, dealt and settled, kept in a data directory or in none.
class KeptGame {
  public:
    explicit KeptGame(bool stored)
        : dir_(stored ? std::optional<test_support::TempDir>(std::in_place, "solitaire-bench")
                      : std::nullopt),
          engine_(engine::EngineOptions{dir_ ? dir_->path() / "data" : std::filesystem::path(), 7}) {
        engine_.AddScene([](engine::Scene&) {});
        engine_.AddScene(GameScene::Builder());
        engine_.screen().SetSize(1080, 1920);
        engine_.LoadScene(GameScene::kBuildIndex);
        for (int i = 0; i < 180; ++i) Frame();  // the deal is over and every tween has ended
        input_ = engine_.scene().FindObjectOfType<UserInput>();
        for (int i = 0; i < kHistory; ++i) {
            input_->Deck();
            Frame();
        }
        for (int i = 0; i < 60; ++i) Frame();
        engine_.files().Flush();  // the writer's thread idle, so what it makes is none of the frames'
    }
    void Frame() { engine_.Frame(1.0 / 60.0); }
    UserInput& input() { return *input_; }
    engine::Engine& engine() { return engine_; }

  private:
    std::optional<test_support::TempDir> dir_;
    engine::Engine engine_;
    UserInput* input_ = nullptr;
};

void MoveFrames(benchmark::State& state) {
    KeptGame game(state.range(0) != 0);
    for (auto _ : state) {
        game.input().Deck();
        game.Frame();
        game.input().UndoMove();
        game.Frame();
    }
    state.counters["per frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(MoveFrames)->ArgName("stored")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The part of a save that is not the file: the table read and written as JSON text.
void SavedGameText(benchmark::State& state) {
    KeptGame game(false);
    const Solitaire& table = *game.engine().scene().FindObjectOfType<Solitaire>();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = engine::JsonRecord::Show(
            SavedGameScene::Capture(table, game.input(), game.engine().tween(), false).ToJson());
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SavedGameText)->Unit(benchmark::kMicrosecond);

// The part of the text that must be the frame's: the table read into plain values.
void SavedGameCapture(benchmark::State& state) {
    KeptGame game(false);
    const Solitaire& table = *game.engine().scene().FindObjectOfType<Solitaire>();
    for (auto _ : state) {
        SavedGame saved = SavedGameScene::Capture(table, game.input(), game.engine().tween(), false);
        benchmark::DoNotOptimize(saved.cards.data());
    }
}
BENCHMARK(SavedGameCapture)->Unit(benchmark::kMicrosecond);

void UnchangedFrameOfAKeptGame(benchmark::State& state) {
    KeptGame game(true);
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) game.Frame();
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(UnchangedFrameOfAKeptGame);

}  // namespace
