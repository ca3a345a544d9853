// Frames of the game scene with the tableau dealt: every card's display runs each frame.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "scenes/GameScene.h"

static void DealtTableFrame(benchmark::State& state) {
    engine::Engine game(engine::EngineOptions{{}, 1});
    game.AddScene([](engine::Scene&) {});
    game.AddScene(GameScene::Build);
    game.LoadScene(GameScene::kBuildIndex);
    for (int i = 0; i < 120; ++i) game.Frame(1.0 / 60.0);
    for (auto _ : state) game.Frame(1.0 / 60.0);
}
BENCHMARK(DealtTableFrame);
