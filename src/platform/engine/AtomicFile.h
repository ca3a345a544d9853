#pragma once
// Writing a file so that a crash or kill at any moment leaves either the old or the new content:
// write a temporary file beside it, flush it to disk, rename it over the target, flush the directory.
// The temporary file gets a name no other writer uses ("prefs.json.<pid>-<n>.tmp") and is created
// afresh, never through a link planted at its name. A killed run leaves its temporary file behind;
// RemoveStale clears those of processes that are gone.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
  public:
    // Returns an error text, or nothing on success. `mode` is the new file's permission bits.
    static std::optional<std::string> Write(const std::filesystem::path& path, std::string_view content,
                                            mode_t mode = 0600);
    // The whole file, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    // Removes from `directory` the temporary files of writers that no longer run, and those of the
    // fixed names that earlier versions used; returns how many went.
    static int RemoveStale(const std::filesystem::path& directory);
};

}  // namespace engine
