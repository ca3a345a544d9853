/*
 * Moves an unusable data file to a free name beside it, through a hard link followed by removal of
 * the old name, so the content has a name at every moment.
 */
#include "platform/engine/CorruptFile.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace engine {

namespace {

constexpr int kMaxTries = 1000;

// Counts whole seconds only, so two files set aside within one second get the same stamp and rely
// on the numbering in Rename.
std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

std::optional<std::filesystem::path> CorruptFile::KeepAside(const std::filesystem::path& file,
                                                            std::string& error) {
    return Rename(file, ".corrupt-" + Timestamp(), error);
}

std::optional<std::filesystem::path> CorruptFile::Rename(const std::filesystem::path& file,
                                                         const std::string& suffix, std::string& error) {
    for (int n = 0; n < kMaxTries; ++n) {
        std::filesystem::path aside = file;
        aside += suffix + (n == 0 ? "" : "-" + std::to_string(n));
        // link() refuses a name that exists, also one made by another process a moment ago.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            return aside;
        }
        // Only a taken name is worth another try; another error would come back with the next name
        // too.
        if (errno != EEXIST) break;
    }
    error = "cannot keep " + file.string() + " aside: " + std::strerror(errno);
    return std::nullopt;
}

}  // namespace engine
