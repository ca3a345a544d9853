#pragma once
// The one way the program replaces a file: so that, whenever the process or the machine stops, the file
// holds either the old or the new content in full. Write a temporary file beside it, flush it to disk,
// rename it over the file, flush the directory so that the rename itself lasts. The temporary file gets
// a name no other writer uses ("prefs.json.<pid>-<n>.tmp") and is created afresh, never through a link
// planted at its name. A killed run leaves its temporary file behind; RemoveStale clears those of
// processes that are gone.
//
// Error style of file IO: results, not exceptions. A read gives the content or an error, a write gives
// success or an error; neither throws. (The services' embedded backend turns an error into an exception
// inside its worker, where it becomes a Task fault.)

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Why a file operation failed: errno's code (0 when no system call failed) and a sentence naming the file.
struct FileError {
    int code = 0;
    std::string message;
    // The file was not there to read (ENOENT): for most readers a first run, not a failure.
    bool missing() const;
};

// The outcome of a write: success, or the error.
class FileWrite {
  public:
    FileWrite() = default;  // success
    explicit FileWrite(FileError error) : failed_(true), error_(std::move(error)) {}
    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const FileError& error() const { return error_; }

  private:
    bool failed_ = false;
    FileError error_;
};

// The outcome of a read: the whole content, or the error.
class FileRead {
  public:
    explicit FileRead(std::string content) : content_(std::move(content)) {}
    explicit FileRead(FileError error) : failed_(true), error_(std::move(error)) {}
    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& content() const { return content_; }
    const FileError& error() const { return error_; }

  private:
    bool failed_ = false;
    std::string content_;
    FileError error_;
};

class AtomicFile {
  public:
    // Replaces `path` with `content`, created with permission bits `mode`; makes the parent directories.
    static FileWrite Write(const std::filesystem::path& path, std::string_view content, mode_t mode = 0600);
    // The whole file.
    static FileRead Read(const std::filesystem::path& path);
    // Removes from `directory` the temporary files of writers that no longer run, and those of the
    // fixed names that earlier versions used; returns how many went.
    static int RemoveStale(const std::filesystem::path& directory);
};

}  // namespace engine
