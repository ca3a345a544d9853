// The solver on the game's own deals: the time to a verdict on the first seeds' tables (each run with
// the default limits; seeds that take longer are left to `solitaire solve`), and how
// many positions a second the search visits on a deal that takes it long.

#include <benchmark/benchmark.h>

#include "hint/TableReader.h"
#include "solver/Solver.h"
#include "table/Solitaire.h"

namespace {
solver::Position Deal(std::uint64_t seed) { return TableReader::FromDeal(Solitaire::DealForSeed(seed)); }

// Every deal of seeds 1 to 20 that the search decides within 200,000 positions, one after the other.
void SolveDecidedDeals(benchmark::State& state) {
    std::vector<solver::Position> deals;
    for (std::uint64_t seed = 1; seed <= 20; ++seed)
        if (solver::Solve(Deal(seed), {200'000, 10}).verdict != solver::Verdict::Undecided)
            deals.push_back(Deal(seed));
    for (auto _ : state)
        for (const solver::Position& deal : deals) benchmark::DoNotOptimize(solver::Solve(deal, {}));
    state.counters["deals"] = static_cast<double>(deals.size());
    state.counters["per deal"] =
        benchmark::Counter(static_cast<double>(deals.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SolveDecidedDeals)->Unit(benchmark::kMillisecond);

// Seed 2's deal is won after close to a million positions: 300,000 of them, as a rate.
void SearchRate(benchmark::State& state) {
    const solver::Position deal = Deal(2);
    std::uint64_t states = 0;
    for (auto _ : state) states += solver::Solve(deal, {300'000, 60}).states;
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(SearchRate)->Unit(benchmark::kMillisecond);
}  // namespace
