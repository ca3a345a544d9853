#include <benchmark/benchmark.h>

#include "platform/render/CardArt.h"

// Every picture is generated at start-up, so this is start-up time; the argument is the scale in
// percent (100 for a phone of ordinary density, 200 for a dense one).
static void CardArtGenerateAll(benchmark::State& state) {
    float scale = static_cast<float>(state.range(0)) / 100;
    for (auto _ : state) {
        engine::CardArt art(scale);
        benchmark::DoNotOptimize(art.Faces().data());
    }
}
BENCHMARK(CardArtGenerateAll)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
