#include "platform/services/embedded/JsonFileStore.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/services/embedded/ReplaceFile.h"
#include "platform/services/embedded/FileLock.h"

namespace services {

namespace {

std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

JsonFileStore::JsonFileStore(std::filesystem::path file, engine::Log& log, std::string what, bool objectOnly)
    : file_(std::move(file)), log_(log), what_(std::move(what)), objectOnly_(objectOnly) {
    lockFile_ = file_;
    lockFile_ += ".lock";
}

Json JsonFileStore::Read() const {
    if (!std::filesystem::exists(file_)) return Json::object();
    FileLock lock(lockFile_);  // a file found corrupt is moved aside under the lock, never a fresh one
    return Load();
}

Json JsonFileStore::Update(const std::function<void(Json&)>& change) const {
    std::filesystem::create_directories(file_.parent_path());
    FileLock lock(lockFile_);
    Json document = Load();
    Json before = document;
    change(document);
    if (document != before) ReplaceFile(file_, document.dump(2) + "\n");
    return document;
}

Json JsonFileStore::Load() const {
    if (!std::filesystem::exists(file_)) return Json::object();
    std::ifstream in(file_, std::ios::binary);
    if (!in) throw std::system_error(errno, std::generic_category(), "Cannot open " + file_.string());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::system_error(EIO, std::generic_category(), "Cannot read " + file_.string());
    try {
        Json document = Json::parse(text.str());
        if (!objectOnly_ || document.is_object()) return document;
        MoveAside("it does not hold a JSON object");
    } catch (const Json::parse_error& e) {
        MoveAside(e.what());
    }
    return Json::object();
}

void JsonFileStore::MoveAside(const std::string& reason) const {
    std::filesystem::path aside;
    for (int n = 0;; ++n) {
        aside = file_;
        aside += ".corrupt-" + Timestamp() + (n == 0 ? "" : "-" + std::to_string(n));
        if (!std::filesystem::exists(aside)) break;
    }
    std::filesystem::rename(file_, aside);
    log_.Error(what_ + " file " + file_.string() + " is unreadable (" + reason + "); moved it aside to " +
               aside.string() + " and started empty");
}

}  // namespace services
