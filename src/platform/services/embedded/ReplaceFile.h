#pragma once
// The embedded backend replaces its files with engine::AtomicFile; inside the backend's worker a failed
// write is thrown, and the worker turns it into the Task's fault.

#include <sys/types.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/engine/AtomicFile.h"

namespace services {

// Replaces `file` with `content` (permission bits `mode`); throws std::system_error naming the file.
inline void ReplaceFile(const std::filesystem::path& file, std::string_view content, mode_t mode = 0600) {
    engine::FileWrite written = engine::AtomicFile::Write(file, content, mode);
    if (!written)
        throw std::system_error(written.error().code, std::generic_category(), written.error().message);
}

}  // namespace services
