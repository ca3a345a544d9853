/*
 * Looks for the regular face folder by folder, in the order given, and builds the message for when
 * no folder has it. The same list should go to both calls, as the message names the folders it is
 * passed.
 */
#include "platform/shared/FontFiles.h"

namespace engine {

namespace {
constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";

bool IsFile(const std::filesystem::path& path) {
    // With an error code, a missing or unreadable path counts as no file instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

std::vector<std::filesystem::path> FontFiles::DefaultDirectories() {
    return {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
            "/usr/share/fonts/dejavu-sans-fonts", "/usr/local/share/fonts"};
}

std::optional<FontFiles> FontFiles::Find(const std::vector<std::filesystem::path>& directories) {
    for (const auto& dir : directories) {
        if (!IsFile(dir / kRegular)) continue;
        FontFiles files{dir / kRegular, {}};
        // Bold is taken only from the regular face's folder; a folder holding bold alone was
        // already passed over.
        if (IsFile(dir / kBold)) files.bold = dir / kBold;
        return files;
    }
    return std::nullopt;
}

std::string FontFiles::MissingMessage(const std::vector<std::filesystem::path>& directories) {
    std::string text = std::string("No font for the text: ") + kRegular + " is in none of ";
    for (std::size_t i = 0; i < directories.size(); ++i) text += (i ? ", " : "") + directories[i].string();
    return text + ". Install the package fonts-dejavu-core (apt-get install fonts-dejavu-core).";
}

}  // namespace engine
