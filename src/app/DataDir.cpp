/*
 * Picks the directory for the game's files and creates it, reporting failure by an error text and
 * an empty path.
 */
#include "app/DataDir.h"

#include <cstdlib>

std::filesystem::path ResolveDataDir(const std::string& given, std::string& error) {
    std::filesystem::path dir;
    if (!given.empty()) {
        dir = given;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        // A variable set to an empty text counts as unset; otherwise the path would become
        // relative to the working directory.
        dir = std::filesystem::path(xdg) / "solitaire";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::filesystem::path(home) / ".local" / "share" / "solitaire";
    } else {
        error = "no data directory: set HOME or pass --data-dir";
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create the data directory " + dir.string() + ": " + ec.message();
        return {};
    }
    return dir;
}
