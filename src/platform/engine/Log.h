#pragma once
// The engine's log: plain, warning and error lines, passed to a sink (the app prints them) and the
// most recent ones kept in order, so that tests and the scripted dump can read them; a long game would
// otherwise keep every debug line it ever wrote.
// Thread-safe: one service continuation writes from a worker thread. Never log a secret.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/RecentItems.h"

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

    // How many of the latest lines are kept for readers; the sink sees every line.
    static constexpr std::size_t kKeptLines = 1000;

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    // A copy of the lines kept, oldest first.
    std::vector<LogEntry> Entries() const;
    // The number of lines written so far, kept or not: a cursor for Since.
    std::size_t Written() const;
    // The lines written since the cursor that are still kept; moves the cursor past every line written,
    // so that how far it moved, less the lines returned, is how many of them are no longer kept.
    std::vector<LogEntry> Since(std::size_t& cursor) const;
    // True when some kept line has exactly this text.
    bool Contains(std::string_view text) const;
    // Forgets the kept lines; cursors stay valid.
    void Clear();
    // Called (under the log's lock) for every new line.
    void SetSink(Sink sink);

  private:
    mutable std::mutex mutex_;
    RecentItems<LogEntry> entries_{kKeptLines};
    Sink sink_;
};

}  // namespace engine
