/*
 * Finds a free name beside the file and renames the file to it; the variant for corrupt files only
 * adds a suffix made from the current time.
 */
#include "platform/services/embedded/AsideFile.h"

#include <chrono>
#include <ctime>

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

// Tries the plain suffix first, then "-1", "-2" and so on. symlink_status does not follow links,
// so even a dangling link counts as taken.
std::filesystem::path AsideFile::Rename(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path aside;
    for (int n = 0;; ++n) {
        aside = file;
        aside += suffix + (n == 0 ? "" : "-" + std::to_string(n));
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside))) break;
    }
    std::filesystem::rename(file, aside);
    return aside;
}

std::filesystem::path AsideFile::KeepAsideCorrupt(const std::filesystem::path& file) {
    return Rename(file, ".corrupt-" + Timestamp());
}

}  // namespace services
