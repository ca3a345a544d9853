#pragma once
// Stored preferences: int and float values by key, kept in a small JSON file in the data directory that
// players may edit: {"int":{"sesacik":1},"float":{"besttime":83.47}}. Several processes may share the
// file, so Save() writes only the keys this process changed: under the file's lock it reads the file
// again, puts those keys in, and replaces the file atomically; the other keys keep what other processes
// stored. A file that is unreadable or holds anything but that shape (a value beyond its type among
// them) is kept aside under a name with the time, logged, and replaced by defaults.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Log;

class Prefs {
  public:
    // An empty path keeps the values in memory only.
    Prefs(Log& log, std::filesystem::path file);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetInt(std::string_view key, int value);
    // A value that is not finite is refused with a logged error.
    void SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Writes the keys changed since the last save into the file; logs a failure and keeps them to try
    // again at the next save.
    void Save();
    // Reads the file again: the values other processes stored since, with this one's unsaved changes kept.
    void Reload();
    const std::filesystem::path& file() const { return file_; }

  private:
    struct Values {
        std::map<std::string, int, std::less<>> ints;
        std::map<std::string, float, std::less<>> floats;
    };

    // The file's values, under the lock; an unusable file is kept aside and gives none.
    Values Read() const;
    void ApplyChanges(Values& values) const;

    Log& log_;
    std::filesystem::path file_;
    std::filesystem::path lockFile_;
    Values values_;
    Values changed_;                              // set since the last save
    std::set<std::string, std::less<>> deleted_;  // deleted since the last save
};

}  // namespace engine
