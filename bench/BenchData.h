#pragma once
// What the services benchmarks share: waiting for a task, leaderboard records.

#include <chrono>
#include <string>
#include <thread>

#include "platform/services/Json.h"
#include "platform/services/Task.h"

namespace bench_data {

// Waits for a task without a main-thread queue: completion itself needs no pump.
template <class T>
void Await(const services::Task<T>& task) {
    while (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::microseconds(20));
}

// `count` leaderboard records keyed "player0", "player1", ..., with times in no order of their keys.
inline services::Json Records(int count) {
    services::Json records = services::Json::object();
    auto& members = records.get_ref<services::Json::object_t&>();  // new keys: no lookup needed
    members.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int n = static_cast<int>((static_cast<long long>(i) * 7919) % count);
        members.emplace_back("player" + std::to_string(i),
                             services::Json{{"kullaniciid", "g" + std::to_string(i)},
                                            {"kullaniciadi", "Player " + std::to_string(n)},
                                            {"kullanicifoto", ""},
                                            {"kullanicizaman", 30.0 + n * 0.25}});
    }
    return records;
}

}  // namespace bench_data
