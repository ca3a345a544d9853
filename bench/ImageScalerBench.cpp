// Resampling the pictures the first frame of the window draws: the felt stretched over a 540x960
// window and a card face shrunk to the table's columns.

#include <benchmark/benchmark.h>

#include "art/CardArt.h"
#include "platform/shared/ImageScaler.h"

namespace {
const engine::CardArt& Art() {
    static const engine::CardArt art;
    return art;
}

void Scale(benchmark::State& state, const char* name, int width, int height) {
    const engine::Image& source = *Art().Find(name)->Pixels();
    for (auto _ : state) {
        engine::Image scaled = engine::ImageScaler::Scale(source, width, height);
        benchmark::DoNotOptimize(scaled.rgba.data());
    }
}

void ScaleBackgroundToWindow(benchmark::State& state) { Scale(state, "Background", 540, 960); }
void ScaleFaceToColumn(benchmark::State& state) { Scale(state, "CA", 65, 91); }
}  // namespace

BENCHMARK(ScaleBackgroundToWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(ScaleFaceToColumn)->Unit(benchmark::kMicrosecond);
