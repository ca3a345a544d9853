#include <benchmark/benchmark.h>

#include "art/CardArt.h"

// Every picture drawn, as over a whole game (each is drawn when first shown); the argument is the
// scale in percent (100 for a phone of ordinary density, 200 for a dense one).
static void CardArtGenerateAll(benchmark::State& state) {
    float scale = static_cast<float>(state.range(0)) / 100;
    for (auto _ : state) {
        engine::CardArt art(scale);
        for (const std::string& name : art.Names()) benchmark::DoNotOptimize(art.Find(name)->Pixels());
    }
}
BENCHMARK(CardArtGenerateAll)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
