#pragma once
// A JSON document in one file of the data directory, safe against crashes and against other processes:
// every change takes the lock file, re-reads the document (another process may have changed it), applies
// the change and replaces the file atomically. A file that does not parse is moved aside under another
// name, logged at error level, and the document starts empty.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/Log.h"
#include "platform/services/Json.h"

namespace services {

class JsonFileStore {
  public:
    // `what` names the document in log lines ("Database"); `objectOnly` treats a non-object as corrupt.
    JsonFileStore(std::filesystem::path file, engine::Log& log, std::string what, bool objectOnly);

    // The document as it is on disk (an empty object when there is none); throws std::system_error.
    Json Read() const;
    // Applies `change` to the current document and stores the result when it differs; returns it. Makes
    // the directory when missing. When `change` throws, nothing is stored and the exception propagates.
    Json Update(const std::function<void(Json&)>& change) const;

    const std::filesystem::path& File() const { return file_; }

  private:
    Json Load() const;  // under the lock
    void MoveAside(const std::string& reason) const;

    std::filesystem::path file_;
    std::filesystem::path lockFile_;
    engine::Log& log_;
    std::string what_;
    bool objectOnly_;
};

}  // namespace services
