// One frame of the dealt table: every card's display and the input check, with nothing moving; and the
// same with all 52 card objects on the table, and with the ad banner shown. Reports allocations per
// frame, which must stay 0.

#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "GameBench.h"

namespace {

void RunFrames(benchmark::State& state, bench::GameBench& game) {
    std::uint64_t before = bench::Allocations();
    for (auto _ : state) game.Frame();
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
    state.counters["cards"] = static_cast<double>(game.CardObjects());
}

void DealtTable(benchmark::State& state) {
    bench::GameBench game;
    RunFrames(state, game);
}
BENCHMARK(DealtTable);

void AllCardsOnTable(benchmark::State& state) {
    bench::GameBench game;
    game.LayOutStock();
    RunFrames(state, game);
}
BENCHMARK(AllCardsOnTable);

void DealtTableWithBanner(benchmark::State& state) {
    bench::GameBench game(true);
    RunFrames(state, game);
    state.counters["banner"] = game.BannerShown() ? 1 : 0;
}
BENCHMARK(DealtTableWithBanner);

}  // namespace
