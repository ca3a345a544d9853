#pragma once
// Stored preferences: int and float values by key, kept in a small JSON file in the data directory.
// Save() writes the file atomically. An unreadable file is logged, kept aside and replaced by defaults.

#include <filesystem>
#include <map>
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
    void SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Writes the file if anything changed since the last save; logs a failure.
    void Save();
    const std::filesystem::path& file() const { return file_; }

private:
    void Load();

    Log& log_;
    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    bool dirty_ = false;
};

}  // namespace engine
