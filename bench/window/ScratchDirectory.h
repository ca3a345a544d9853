#pragma once
// A fresh directory under the temporary directory for one measured run's data, removed with what it
// holds when this goes.

#include <filesystem>

namespace window_bench {

class ScratchDirectory {
public:
    // Throws std::runtime_error when it cannot be made.
    ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    ~ScratchDirectory();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace window_bench
