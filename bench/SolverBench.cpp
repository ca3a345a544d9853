// The solver on the game's own deals: the time to a verdict on the first seeds' tables (each run with
// the default limits; seeds that take longer are left to `solitaire solve`), how many positions a second
// the search visits on a deal that takes it long, and the time a hint takes on a freshly dealt table.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "hint/HintSearch.h"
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

// The positions a second of a long search, on the deal of seed 11 (not decided within 4 million
// positions): for 300,000 positions, a table of visited positions that stays in the cache, and for 4
// million, one that far outgrows it.
void SearchRate(benchmark::State& state) {
    const solver::Position deal = Deal(11);
    const auto limit = static_cast<std::uint64_t>(state.range(0));
    std::uint64_t states = 0;
    for (auto _ : state) states += solver::Solve(deal, {limit, 60}).states;
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(SearchRate)->Arg(300'000)->Arg(4'000'000)->Unit(benchmark::kMillisecond);

// A hint, as the game asks it, on the dealt tables of seeds 1 to 24, all of them (one is left undecided
// at the hint's 5 s limit): the median of their times is the figure a player meets.
void HintOnDealtTables(benchmark::State& state) {
    constexpr std::uint64_t kDeals = 24;
    std::vector<solver::Position> deals;
    for (std::uint64_t seed = 1; seed <= kDeals; ++seed) deals.push_back(Deal(seed));
    std::vector<double> seconds;
    for (auto _ : state)
        for (const solver::Position& deal : deals) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(HintSearch::Find(deal, {}, HintSearch::Budget{}, nullptr));
            seconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    std::sort(seconds.begin(), seconds.end());
    state.counters["median ms"] = seconds[seconds.size() / 2] * 1e3;
    state.counters["deals"] = static_cast<double>(deals.size());
}
BENCHMARK(HintOnDealtTables)->Unit(benchmark::kMillisecond);
}  // namespace
