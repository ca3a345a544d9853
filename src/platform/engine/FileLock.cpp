/*
 * Opens the lock file and blocks in flock until this descriptor holds it exclusively; closing the
 * descriptor in the destructor gives the lock up.
 */
#include "platform/engine/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

FileLock::FileLock(const std::filesystem::path& lockFile) {
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0)
        throw std::system_error(errno, std::generic_category(), "Cannot open lock file " + lockFile.string());
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        // close may overwrite errno, so the code is saved first; a throwing constructor runs no
        // destructor, hence the close here.
        int error = errno;
        ::close(fd_);
        throw std::system_error(error, std::generic_category(), "Cannot lock " + lockFile.string());
    }
}

FileLock::~FileLock() { ::close(fd_); }

}  // namespace engine
