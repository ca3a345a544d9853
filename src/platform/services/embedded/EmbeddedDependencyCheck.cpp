/*
 * Finds out whether the embedded services can run by trying, on the worker thread, the things they
 * need, and settles a promise with the first failure met. The order matters: the crypto library
 * comes first, then the directory is made, its type is confirmed, and only then is a write tried
 * in it. A failed step's errno becomes a coarse status for the caller, while the detailed text
 * goes to the log.
 */
#include "platform/services/embedded/EmbeddedDependencyCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/services/Promise.h"
#include "platform/services/embedded/Sodium.h"

namespace services {

namespace {

// Groups errno values by what the user could do about them. A read-only file system (EROFS) counts
// as a permission problem, a file standing where a directory is needed (ENOTDIR) as invalid, and a
// full disk (ENOSPC) falls to the default.
DependencyStatus StatusOf(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return DependencyStatus::UnavailablePermission;
        case ENOTDIR:
        case EEXIST:
            return DependencyStatus::UnavailableInvalid;
        default:
            return DependencyStatus::UnavailableOther;
    }
}

// 0 when a file can be made, written and removed in the directory; the errno otherwise.
int TryWrite(const std::filesystem::path& directory) {
    std::string name = (directory / ".write-check-XXXXXX").string();
    // mkstemp replaces the six X characters inside name itself, so the string must be writable,
    // and unlink below then gets the real file name.
    int fd = ::mkstemp(name.data());
    if (fd < 0) return errno;
    // The errno is saved before close and unlink, which may overwrite it.
    int error = ::write(fd, "ok", 2) == 2 ? 0 : errno;
    ::close(fd);
    ::unlink(name.c_str());
    return error;
}

}  // namespace

EmbeddedDependencyCheck::EmbeddedDependencyCheck(std::shared_ptr<Dispatcher> dispatcher,
                                                 std::filesystem::path dataDirectory, engine::Log& log)
    : dispatcher_(std::move(dispatcher)), dataDirectory_(std::move(dataDirectory)), log_(log) {}

Task<DependencyStatus> EmbeddedDependencyCheck::CheckAndFixDependenciesAsync() {
    Promise<DependencyStatus> promise(dispatcher_);
    // The job copies the directory and does not capture this, so of what it refers to only the log
    // must outlive it.
    dispatcher_->Dispatch(RunOn::Worker, [promise, directory = dataDirectory_, &log = log_] {
        auto unavailable = [&](DependencyStatus status, const std::string& why) {
            log.Warning("The services cannot run: " + why);
            promise.SetResult(status);
        };
        try {
            Sodium::Init();
        } catch (const std::runtime_error& e) {
            return unavailable(DependencyStatus::UnavailableOther, e.what());
        }
        std::error_code error;
        std::filesystem::create_directories(directory, error);
        if (error) {
            return unavailable(StatusOf(error.value()), "the data directory " + directory.string() +
                                                            " cannot be made (" + error.message() + ")");
        }
        // Catches a path that exists as something other than a directory in case
        // create_directories reported no error for it.
        if (!std::filesystem::is_directory(directory)) {
            return unavailable(DependencyStatus::UnavailableInvalid,
                               "the data directory " + directory.string() + " is not a directory");
        }
        if (int failure = TryWrite(directory)) {
            return unavailable(StatusOf(failure), "the data directory " + directory.string() +
                                                      " cannot be written (" +
                                                      std::generic_category().message(failure) + ")");
        }
        promise.SetResult(DependencyStatus::Available);
    });
    return promise.GetTask();
}

}  // namespace services
