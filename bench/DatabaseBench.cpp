// The embedded database with 100,000 leaderboard records: the leaderboard's query (the first 60 by
// time), one upload (the read of the player's record and the write of the new one), and start-up on
// such a data directory beside start-up on an empty one.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchData.h"
#include "platform/services/embedded/EmbeddedServices.h"
#include "support/TempDir.h"

namespace {

using bench_data::Await;
using services::Json;

constexpr int kRecords = 100000;

// A data directory holding kRecords leaderboard records, made once for all the benchmarks.
const std::filesystem::path& FullDataDirectory() {
    static test_support::TempDir dir;
    static const bool made = [] {
        engine::Log log;
        services::EmbeddedServices embedded(dir.path(), log);
        Await(embedded.LocalDatabase().SetAsOwner("userssolitare", bench_data::Records(kRecords)));
        return true;
    }();
    (void)made;
    return dir.path();
}

services::Query LeaderboardQuery(services::EmbeddedServices& embedded) {
    return embedded.LocalDatabase()
        .GetReference("userssolitare")
        .OrderByChild("kullanicizaman")
        .LimitToFirst(60);
}

void LeaderboardReadOfAHundredThousand(benchmark::State& state) {
    engine::Log log;
    services::EmbeddedServices embedded(FullDataDirectory(), log);
    Await(LeaderboardQuery(embedded).GetValueAsync());  // the first query of an order makes its index
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto read = LeaderboardQuery(embedded).GetValueAsync();
        Await(read);
        rows = read.Result().ChildrenCount();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(LeaderboardReadOfAHundredThousand)->Unit(benchmark::kMillisecond);

void UploadAmongAHundredThousand(benchmark::State& state) {
    engine::Log log;
    services::EmbeddedServices embedded(FullDataDirectory(), log);
    services::EmbeddedDatabase& db = embedded.LocalDatabase();
    Await(LeaderboardQuery(embedded).GetValueAsync());  // the order's index is kept up by every write
    double time = 1000;
    for (auto _ : state) {
        const auto stored = db.GetReference("userssolitare/player42").GetValueAsync();
        Await(stored);
        time -= 0.01;
        const auto written = db.SetAsOwner("userssolitare/player42", Json{{"kullaniciid", "g42"},
                                                                          {"kullaniciadi", "Player 42"},
                                                                          {"kullanicifoto", ""},
                                                                          {"kullanicizaman", time}});
        Await(written);
        if (!written.IsCompletedSuccessfully()) state.SkipWithError("the upload failed");
    }
}
BENCHMARK(UploadAmongAHundredThousand)->Unit(benchmark::kMillisecond);

// The services made on a data directory until they have answered the dependency check and read one
// record (which opens the data file), then closed: with kRecords records (argument 1) or none (0).
void StartUp(benchmark::State& state) {
    test_support::TempDir empty;
    const std::filesystem::path& dir = state.range(0) ? FullDataDirectory() : empty.path();
    for (auto _ : state) {
        engine::Log log;
        services::EmbeddedServices embedded(dir, log);
        Await(embedded.Dependencies().CheckAndFixDependenciesAsync());
        const auto record = embedded.LocalDatabase().GetReference("userssolitare/player42").GetValueAsync();
        Await(record);
        benchmark::DoNotOptimize(record.Result().Exists());
    }
}
BENCHMARK(StartUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
