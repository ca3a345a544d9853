#pragma once
// Where the game in progress is kept: "game.json" in the data directory, replaced atomically at every
// save, off the frame (the engine's FileWriter: a save that waits for an earlier one gives way to a newer). A
// file that cannot be read as a saved game of this version (damaged, edited, or written by another version)
// is kept aside as "game.json.corrupt-<UTC time>", logged, and no game is resumed. With no data directory
// nothing is stored.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "resume/SavedGame.h"

namespace engine {
class FileWriter;
class Log;
}  // namespace engine

class SavedGameFile {
  public:
    static constexpr const char* kFileName = "game.json";

    // dataDir empty: nothing is read or written.
    SavedGameFile(engine::Log& log, engine::FileWriter& writer, const std::filesystem::path& dataDir);

    bool Stores() const { return !file_.empty(); }
    // The saved game, or none when there is none to resume.
    std::optional<SavedGame> Load() const;
    // Hands the game to the writer, which makes its text and logs a failure; the next save tries again.
    void Save(std::shared_ptr<const SavedGame> game) const;
    // Returns once every save handed over is on disk.
    void Flush() const;
    // The saved game goes, so that no later start resumes it: removed by the writer once what was handed
    // over before is written (the statistics that count the game's end among them).
    void Remove() const;
    // A saved game found not to fit the table: kept aside and logged as a damaged one.
    void KeepAside(const std::string& why) const;
    const std::filesystem::path& path() const { return file_; }

  private:
    engine::Log& log_;
    engine::FileWriter& writer_;
    std::filesystem::path file_;
};
