#include "platform/engine/Log.h"

#include <algorithm>

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Info: break;
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    entries_.push_back(LogEntry{level, std::string(text)});
    if (sink_) sink_(entries_.back());
}

std::vector<LogEntry> Log::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<LogEntry> Log::Since(std::size_t& cursor) const {
    std::lock_guard lock(mutex_);
    std::size_t from = std::min(cursor, entries_.size());
    cursor = entries_.size();
    return {entries_.begin() + static_cast<std::ptrdiff_t>(from), entries_.end()};
}

bool Log::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; });
}

void Log::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

}  // namespace engine
