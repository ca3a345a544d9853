#include "platform/services/embedded/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace services {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& file) {
    throw std::system_error(errno, std::generic_category(), what + " " + file.string());
}

// Closes the descriptor on every path out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

void WriteAll(int fd, std::string_view content, const std::filesystem::path& file) {
    while (!content.empty()) {
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot write", file);
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
}

void SyncDirectory(const std::filesystem::path& directory) {
    Descriptor dir{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0 || ::fsync(dir.fd) != 0) Fail("Cannot flush directory", directory);
}

}  // namespace

void AtomicFile::Write(const std::filesystem::path& file, std::string_view content, mode_t mode) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        Descriptor out{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode)};
        if (out.fd < 0) Fail("Cannot create", temporary);
        if (::fchmod(out.fd, mode) != 0) Fail("Cannot set the permissions of", temporary);
        WriteAll(out.fd, content, temporary);
        if (::fsync(out.fd) != 0) Fail("Cannot flush", temporary);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) Fail("Cannot replace", file);
    std::filesystem::path directory = file.parent_path();
    SyncDirectory(directory.empty() ? std::filesystem::path(".") : directory);
}

}  // namespace services
