#pragma once
// Replaces a file so that, whenever the process or the machine stops, the file holds either the old or
// the new content in full: the engine's AtomicFile, failing by exception as the services' stores expect.

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace services {

class AtomicFile {
  public:
    // Replaces `file` with `content`, created with permission bits `mode`; throws std::system_error.
    static void Write(const std::filesystem::path& file, std::string_view content, mode_t mode = 0600);
};

}  // namespace services
