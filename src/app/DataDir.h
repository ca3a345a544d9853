#pragma once

#include <filesystem>
#include <string>

// Where the game keeps its files: the given directory, else $XDG_DATA_HOME/solitaire, else
// ~/.local/share/solitaire. Created if missing; returns an empty path (nothing stored) when it cannot be.
std::filesystem::path ResolveDataDir(const std::string& given, std::string& error);
