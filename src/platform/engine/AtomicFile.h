#pragma once
// Writing a file so that a crash or kill at any moment leaves either the old or the new content:
// write a temporary file beside it, flush it to disk, rename it over the target.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Returns an error text, or nothing on success.
    static std::optional<std::string> Write(const std::filesystem::path& path, std::string_view content);
    // The whole file, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);
};

}  // namespace engine
