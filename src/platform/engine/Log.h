#pragma once
// The engine's log: plain, warning and error lines, kept in order so that tests and the
// scripted dump can read them, and passed to a sink (the app prints them).
// Thread-safe: one service continuation writes from a worker thread. Never log a secret.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);  // "info", "warning", "error"

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    // A copy of every line written so far, oldest first.
    std::vector<LogEntry> Entries() const;
    // The lines written since the cursor; moves the cursor past them.
    std::vector<LogEntry> Since(std::size_t& cursor) const;
    // True when some line has exactly this text.
    bool Contains(std::string_view text) const;
    void Clear();
    // Called (under the log's lock) for every new line.
    void SetSink(Sink sink);

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    Sink sink_;
};

}  // namespace engine
