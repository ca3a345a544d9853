#pragma once
// An exclusive advisory lock (flock) on a lock file, held for the object's lifetime. It serialises the
// read-change-write of a data file between threads and between processes; the kernel releases it when a
// process dies, so a killed writer never leaves the data locked.

#include <filesystem>

namespace engine {

class FileLock {
  public:
    // Creates the lock file when missing (mode 0600) and waits for the lock; throws std::system_error.
    explicit FileLock(const std::filesystem::path& lockFile);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

  private:
    int fd_;
};

}  // namespace engine
