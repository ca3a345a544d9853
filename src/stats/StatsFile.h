#pragma once
// Where the statistics live: "stats.json" in the data directory, replaced atomically on every save, off
// the frame (the engine's FileWriter). A file that cannot be read as statistics is logged and kept aside
// as "stats.json.corrupt", and the statistics start from zero. With no data directory nothing is stored.

#include <filesystem>

#include "stats/GameStats.h"

namespace engine {
class FileWriter;
class Log;
}  // namespace engine

class StatsFile {
  public:
    static constexpr const char* kFileName = "stats.json";

    // dataDir empty: nothing is read or written.
    StatsFile(engine::Log& log, engine::FileWriter& writer, const std::filesystem::path& dataDir);

    // Waits for the saves handed over first, so that it reads the latest.
    GameStats Load() const;
    // Hands a copy to the writer, which logs a failure; the statistics in memory stay as they are.
    void Save(const GameStats& stats) const;

  private:
    engine::Log& log_;
    engine::FileWriter& writer_;
    std::filesystem::path file_;
};
