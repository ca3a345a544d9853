#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

bool FileError::missing() const { return code == ENOENT; }

namespace {

FileError SystemError(const std::string& what, const std::filesystem::path& file) {
    int code = errno;
    return FileError{code, what + " " + file.string() + ": " + std::strerror(code)};
}

// Closes the descriptor on every path out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

FileWrite WriteTemporary(const std::filesystem::path& temporary, std::string_view content, mode_t mode) {
    Descriptor out{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode)};
    if (out.fd < 0) return FileWrite(SystemError("cannot create", temporary));
    if (::fchmod(out.fd, mode) != 0) return FileWrite(SystemError("cannot set the permissions of", temporary));
    if (!WriteAll(out.fd, content)) return FileWrite(SystemError("cannot write", temporary));
    if (::fsync(out.fd) != 0) return FileWrite(SystemError("cannot flush", temporary));
    return {};
}

}  // namespace

FileWrite AtomicFile::Write(const std::filesystem::path& path, std::string_view content, mode_t mode) {
    std::filesystem::path directory = path.parent_path();
    if (!directory.empty()) {
        std::error_code ignored;  // a directory that cannot be made fails the create below, with its reason
        std::filesystem::create_directories(directory, ignored);
    }
    std::filesystem::path temporary = path;
    temporary += ".tmp." + std::to_string(::getpid());
    if (FileWrite written = WriteTemporary(temporary, content, mode); !written) {
        ::unlink(temporary.c_str());
        return written;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        FileWrite failed(SystemError("cannot replace", path));
        ::unlink(temporary.c_str());
        return failed;
    }
    if (directory.empty()) directory = ".";
    Descriptor dir{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0 || ::fsync(dir.fd) != 0) return FileWrite(SystemError("cannot flush the directory", directory));
    return {};
}

FileRead AtomicFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return FileRead(SystemError("cannot open", path));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return FileRead(SystemError("cannot read", path));
    return FileRead(text.str());
}

}  // namespace engine
