#pragma once
// What the services benchmarks share: a scratch data directory, waiting for a task, leaderboard records.

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/services/Json.h"
#include "platform/services/Task.h"

namespace bench_data {

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "solitaire-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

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
