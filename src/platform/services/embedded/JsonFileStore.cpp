/*
 * Keeps one JSON document in a file, with a separate lock file beside it. Read and Update both
 * take the lock and then call Load, which parses the text and hands unusable content to MoveAside
 * before answering with an empty object. No document is cached between calls, so each call sees
 * what other processes have stored.
 */
#include "platform/services/embedded/JsonFileStore.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/CorruptFile.h"
#include "platform/engine/FileLock.h"
#include "platform/engine/JsonReader.h"
#include "platform/services/embedded/ReplaceFile.h"

namespace services {

JsonFileStore::JsonFileStore(std::filesystem::path file, engine::Log& log, std::string what, bool objectOnly)
    : file_(std::move(file)), log_(log), what_(std::move(what)), objectOnly_(objectOnly) {
    lockFile_ = file_;
    lockFile_ += ".lock";
}

Json JsonFileStore::Read() const {
    // Answered before locking, so reading a store that was never written needs neither its
    // directory nor a lock file.
    if (!std::filesystem::exists(file_)) return Json::object();
    engine::FileLock lock(
        lockFile_);  // a file found corrupt is moved aside under the lock, never a fresh one
    return Load();
}

Json JsonFileStore::Update(const std::function<void(Json&)>& change) const {
    // Comes before the lock, because the lock file lives in the same directory.
    std::filesystem::create_directories(file_.parent_path());
    engine::FileLock lock(lockFile_);
    Json document = Load();
    // The copy lets a change that alters nothing skip the write.
    Json before = document;
    change(document);
    if (document != before) ReplaceFile(file_, document.dump() + "\n");
    return document;
}

Json JsonFileStore::Load() const {
    // Checked again under the lock: another process may have moved the file aside since Read
    // looked.
    if (!std::filesystem::exists(file_)) return Json::object();
    std::ifstream in(file_, std::ios::binary);
    if (!in) throw std::system_error(errno, std::generic_category(), "Cannot open " + file_.string());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::system_error(EIO, std::generic_category(), "Cannot read " + file_.string());
    std::string error;
    std::optional<Json> document = engine::JsonReader::Parse(text.str(), error);
    if (!document)
        MoveAside(error);
    else if (objectOnly_ && !document->is_object())
        MoveAside("it does not hold a JSON object");
    else
        return std::move(*document);
    return Json::object();
}

void JsonFileStore::MoveAside(const std::string& reason) const {
    std::string error;
    std::optional<std::filesystem::path> aside = engine::CorruptFile::KeepAside(file_, error);
    // Must throw: if the caller went on with an empty document, Update could overwrite the only
    // copy of the old content.
    if (!aside) throw std::system_error(std::make_error_code(std::errc::io_error), error);
    log_.Error(what_ + " file " + file_.string() + " is unreadable (" + reason + "); moved it aside to " +
               aside->string() + " and started empty");
}

}  // namespace services
