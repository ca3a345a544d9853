// The hosted leaderboard's load over loopback: from the query to the ordered rows' data, 60 records
// read with orderBy/limitToFirst from a local server that answers as the hosted database's REST
// interface does (an unordered object), through the REST database client, its transport thread and
// the main-thread queue. Building the rows from them is LeaderboardBench's frame.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <thread>

#include "platform/engine/Log.h"
#include "platform/services/Dispatcher.h"
#include "platform/services/rest/CurlTransport.h"
#include "platform/services/rest/HostedConfig.h"
#include "platform/services/rest/RestAuth.h"
#include "platform/services/rest/RestDatabase.h"

namespace {

using services::Json;

std::string Leaderboard(int count) {
    nlohmann::json records = nlohmann::json::object();  // unordered, as the server sends it
    for (int i = 0; i < count; ++i) {
        int n = (i * 7919) % count;
        records["uid" + std::to_string(i)] = {
            {"kullaniciid", "g" + std::to_string(i)},
            {"kullaniciadi", "Player " + std::to_string(n)},
            {"kullanicifoto", "http://127.0.0.1/p" + std::to_string(i) + ".png"},
            {"kullanicizaman", 30.0 + n * 0.25}};
    }
    return records.dump();
}

void RestLeaderboardLoad(benchmark::State& state) {
    httplib::Server server;
    server.set_tcp_nodelay(true);  // as a production server; else Nagle's delay dominates the figure
    std::string body = Leaderboard(60);
    server.Get("/userssolitare.json", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(body, "application/json");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    std::string host = "127.0.0.1:" + std::to_string(port);
    services::HostedConfig config = services::HostedConfig::Parse(
        R"({"apiKey": "bench", "databaseURL": "https://bench.example.com"})", "the benchmark's configuration",
        [&](const std::string& name) -> std::optional<std::string> {
            if (name == "FIREBASE_DATABASE_EMULATOR_HOST" || name == "FIREBASE_AUTH_EMULATOR_HOST")
                return host;
            return std::nullopt;
        });
    {
        engine::Log log;
        auto dispatcher = std::make_shared<services::Dispatcher>();
        services::CurlTransport transport;
        std::filesystem::path nowhere = std::filesystem::temp_directory_path() / "rest-bench-unused";
        services::RestAuth auth(dispatcher, transport, config, nowhere, log);
        services::RestDatabase database(dispatcher, transport, auth, config);
        std::size_t rows = 0;
        for (auto _ : state) {
            services::Task<services::DataSnapshot> read = database.GetReference("userssolitare")
                                                              .OrderByChild("kullanicizaman")
                                                              .LimitToFirst(60)
                                                              .GetValueAsync();
            bool done = false;
            read.ContinueWithOnMainThread([&](const services::Task<services::DataSnapshot>& ended) {
                rows = ended.IsCompletedSuccessfully() ? ended.Result().Children().size() : 0;
                done = true;
            });
            while (!done) dispatcher->MainThread().Pump();
        }
        if (rows != 60) state.SkipWithError("the load did not return 60 rows");
        dispatcher->StopWorker();
    }
    server.stop();
    serving.join();
}
BENCHMARK(RestLeaderboardLoad)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
