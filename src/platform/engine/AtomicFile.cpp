#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

bool FileError::missing() const { return code == ENOENT; }

namespace {

constexpr std::string_view kSuffix = ".tmp";
constexpr int kNameTries = 100;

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

// "<file>.<pid>-<n>.tmp": the process id tells RemoveStale whether its writer still runs.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    static std::atomic<unsigned long> counter{0};
    std::filesystem::path temp = path;
    temp +=
        "." + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + std::string(kSuffix);
    return temp;
}

// A new file only: O_EXCL refuses any existing entry, a planted link included, and O_NOFOLLOW any link.
int CreateTemporary(const std::filesystem::path& path, mode_t mode, std::filesystem::path& temporary) {
    for (int i = 0; i < kNameTries; ++i) {
        temporary = TemporaryName(path);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The temporary file's name is set even when it cannot be created, for the error text.
FileWrite WriteTemporary(const std::filesystem::path& path, std::filesystem::path& temporary,
                         std::string_view content, mode_t mode) {
    Descriptor out{CreateTemporary(path, mode, temporary)};
    if (out.fd < 0) return FileWrite(SystemError("cannot create", temporary));
    if (::fchmod(out.fd, mode) != 0)
        return FileWrite(SystemError("cannot set the permissions of", temporary));
    if (!WriteAll(out.fd, content)) return FileWrite(SystemError("cannot write", temporary));
    if (::fsync(out.fd) != 0) return FileWrite(SystemError("cannot flush", temporary));
    return {};
}

bool Running(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// Whether a file of this name is a temporary file nobody will finish: ours of a process that is gone,
// or one of the fixed names "<file>.tmp" and "<file>.tmp.<pid>" that earlier versions wrote.
bool IsStale(const std::string& name) {
    std::string_view rest = name;
    if (rest.size() > kSuffix.size() && rest.substr(rest.size() - kSuffix.size()) == kSuffix) {
        rest.remove_suffix(kSuffix.size());
        std::size_t dot = rest.rfind('.');
        std::size_t dash = rest.rfind('-');
        pid_t pid = 0;
        if (dot == std::string_view::npos || dash == std::string_view::npos || dash < dot) return true;
        auto [end, ec] = std::from_chars(rest.data() + dot + 1, rest.data() + dash, pid);
        return ec != std::errc() || end != rest.data() + dash || !Running(pid);
    }
    std::size_t marker = name.rfind(".tmp.");
    if (marker == std::string::npos) return false;
    pid_t pid = 0;
    const char* digits = name.data() + marker + 5;
    auto [end, ec] = std::from_chars(digits, name.data() + name.size(), pid);
    return ec == std::errc() && end == name.data() + name.size() && !Running(pid);
}

}  // namespace

FileWrite AtomicFile::Write(const std::filesystem::path& path, std::string_view content, mode_t mode) {
    std::filesystem::path directory = path.parent_path();
    if (!directory.empty()) {
        std::error_code ignored;  // a directory that cannot be made fails the create below, with its reason
        std::filesystem::create_directories(directory, ignored);
    }
    std::filesystem::path temporary;
    if (FileWrite written = WriteTemporary(path, temporary, content, mode); !written) {
        if (written.error().code != EEXIST) ::unlink(temporary.c_str());  // never another writer's file
        return written;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        FileWrite failed(SystemError("cannot replace", path));
        ::unlink(temporary.c_str());
        return failed;
    }
    if (directory.empty()) directory = ".";
    Descriptor dir{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0 || ::fsync(dir.fd) != 0)
        return FileWrite(SystemError("cannot flush the directory", directory));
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

int AtomicFile::RemoveStale(const std::filesystem::path& directory) {
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        // A link is removed as a link, never followed; directories are never touched.
        std::filesystem::file_status status = entry.symlink_status(ec);
        if (ec || !(std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status)))
            continue;
        if (IsStale(entry.path().filename().string()) && ::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace engine
