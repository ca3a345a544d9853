#pragma once
// Stored preferences: int and float values by key, kept in a small JSON file in the data directory that
// players may edit: {"int":{"sesacik":1},"float":{"besttime":83.47}}. Several processes may share the
// file, so a save writes only the keys this process changed: under the file's lock it reads the file
// again, puts those keys in, and replaces the file atomically; the other keys keep what other processes
// stored. The save is the engine's FileWriter's, off the frame: Save() only hands the changes over. A
// file that is unreadable or holds anything but that shape (a value beyond its type among them) is kept
// aside under a name with the time, logged, and replaced by defaults.

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/engine/FileWriter.h"
#include "platform/engine/PrefsChanges.h"

namespace engine {

class Log;

class Prefs {
  public:
    // An empty path keeps the values in memory only. The log and the writer outlive the saves handed over.
    Prefs(Log& log, FileWriter& writer, std::filesystem::path file);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetInt(std::string_view key, int value);
    // A value that is not finite is refused with a logged error.
    void SetFloat(std::string_view key, float value);
    // As SetFloat for a record such as a best time: a lower positive value, here or stored by another
    // process before the write, is kept instead. Whether the value here was lowered (then it waits to be
    // saved).
    bool LowerFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Hands the keys changed and not yet written to the writer. A failed write is logged and keeps them
    // to try again at the next save.
    void Save();
    // Reads the file again: the values other processes stored since, with this one's unwritten changes
    // kept.
    void Reload();
    const std::filesystem::path& file() const { return file_; }

  private:
    // The changes not yet written: the main thread adds to them, the writer's thread forgets those written.
    struct Unsaved;

    // The file's values, taken under its lock; an unusable file is kept aside and gives none.
    static PrefsValues Read(Log& log, const std::filesystem::path& file);
    // False, with a logged error, for a value JSON cannot hold.
    bool Finite(std::string_view key, float value) const;
    // Merges the unsaved changes into the file under its lock and replaces it through `write`.
    static FileWrite WriteChanges(Log& log, const std::filesystem::path& file, Unsaved& unsaved,
                                  const FileWriter::WriteFile& write);

    Log& log_;
    FileWriter& writer_;
    std::filesystem::path file_;
    PrefsValues values_;
    std::shared_ptr<Unsaved> unsaved_;
};

}  // namespace engine
