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

namespace {

constexpr std::string_view kSuffix = ".tmp";
constexpr int kNameTries = 100;

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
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
int CreateTemporary(const std::filesystem::path& path, mode_t mode, std::filesystem::path& temp) {
    for (int i = 0; i < kNameTries; ++i) {
        temp = TemporaryName(path);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void SyncDirectory(const std::filesystem::path& path) {
    int dir =
        ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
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

std::optional<std::string> AtomicFile::Write(const std::filesystem::path& path, std::string_view content,
                                             mode_t mode) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp;
    int fd = CreateTemporary(path, mode, temp);
    if (fd < 0) return SystemError("cannot create " + temp.string());
    // The umask may have narrowed the bits; set them as asked.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
    std::string error = ok ? std::string() : SystemError("cannot write " + temp.string());
    ::close(fd);
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = SystemError("cannot replace " + path.string());
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return error;
    }
    SyncDirectory(path);  // makes the rename itself durable
    return std::nullopt;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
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
