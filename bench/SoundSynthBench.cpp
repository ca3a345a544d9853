#include <benchmark/benchmark.h>

#include "art/SoundSynth.h"

// The three clips are synthesised at start-up.
static void SoundSynthAllClips(benchmark::State& state) {
    engine::SoundSynth synth;
    for (auto _ : state) benchmark::DoNotOptimize(synth.All());
}
BENCHMARK(SoundSynthAllClips)->Unit(benchmark::kMillisecond);
