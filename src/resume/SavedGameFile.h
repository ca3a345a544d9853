#pragma once
// Where the game in progress is kept: "game.json" in the data directory, replaced atomically at every
// save. A file that cannot be read as a saved game of this version (damaged, edited, or written by
// another version) is kept aside as "game.json.corrupt-<UTC time>", logged, and no game is resumed.
// With no data directory nothing is stored.

#include <filesystem>
#include <optional>
#include <string>

#include "resume/SavedGame.h"

namespace engine {
class Log;
}

class SavedGameFile {
  public:
    static constexpr const char* kFileName = "game.json";

    // dataDir empty: nothing is read or written.
    SavedGameFile(engine::Log& log, const std::filesystem::path& dataDir);

    bool Stores() const { return !file_.empty(); }
    // The saved game, or none when there is none to resume.
    std::optional<SavedGame> Load() const;
    // Logs a failure; the next save tries again.
    void Save(const std::string& text) const;
    // The saved game is gone, so that no later start resumes it.
    void Remove() const;
    // A saved game found not to fit the table: kept aside and logged as a damaged one.
    void KeepAside(const std::string& why) const;
    const std::filesystem::path& path() const { return file_; }

  private:
    engine::Log& log_;
    std::filesystem::path file_;
};
