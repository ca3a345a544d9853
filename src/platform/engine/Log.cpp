/*
 * Stores each line in a bounded buffer and passes it to the sink, with one mutex guarding both.
 * Lines are numbered by a running count, which lets readers resume from a cursor.
 */
#include "platform/engine/Log.h"

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Info:
            break;
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    LogEntry& entry = entries_.Next();
    entry.level = level;
    entry.text.assign(text);  // into the dropped line's storage
    // The sink must not call back into this log, because mutex_ is held here and is not recursive.
    if (sink_) sink_(entry);
}

std::vector<LogEntry> Log::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_.All();
}

std::size_t Log::Written() const {
    std::lock_guard lock(mutex_);
    return entries_.Added();
}

std::vector<LogEntry> Log::Since(std::size_t& cursor) const {
    std::lock_guard lock(mutex_);
    // Reading and moving the cursor share one lock, so a line from another thread cannot slip
    // between them unseen.
    std::vector<LogEntry> lines = entries_.From(cursor);
    cursor = entries_.Added();
    return lines;
}

bool Log::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    // Compares in place by line number, without copying the kept lines.
    for (std::size_t n = entries_.First(); n < entries_.Added(); ++n)
        if (entries_.At(n).text == text) return true;
    return false;
}

void Log::Clear() {
    std::lock_guard lock(mutex_);
    entries_.Clear();
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

}  // namespace engine
