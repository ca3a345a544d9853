#pragma once
// The font files the text is drawn with, found at run time among the folders where the common Linux
// distributions install the DejaVu fonts. Only the check that the files exist happens at start; the
// fonts themselves are opened when the first text is drawn.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;  // empty: bold text is emboldened from the regular face

    // Where Debian (fonts-dejavu-core) and the other common distributions put DejaVu Sans.
    static std::vector<std::filesystem::path> DefaultDirectories();
    // The first folder that holds the regular face (with its bold face, when that is beside it).
    static std::optional<FontFiles> Find(const std::vector<std::filesystem::path>& directories);
    // What to tell the user when Find found nothing.
    static std::string MissingMessage(const std::vector<std::filesystem::path>& directories);
};

}  // namespace engine
