#pragma once
// Where the statistics live: "stats.json" in the data directory, replaced atomically on every save. A
// file that cannot be read as statistics is logged and kept aside as "stats.json.corrupt", and the
// statistics start from zero. With no data directory nothing is stored.

#include <filesystem>

#include "stats/GameStats.h"

namespace engine {
class Log;
}

class StatsFile {
  public:
    static constexpr const char* kFileName = "stats.json";

    // dataDir empty: nothing is read or written.
    StatsFile(engine::Log& log, const std::filesystem::path& dataDir);

    GameStats Load() const;
    // Logs a failure; the statistics in memory stay as they are.
    void Save(const GameStats& stats) const;

  private:
    engine::Log& log_;
    std::filesystem::path file_;
};
