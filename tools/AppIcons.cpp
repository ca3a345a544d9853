// Writes the app's home-screen icons, drawn by the game's own art code, as PNG files:
//   app_icons DIR SIZE...
// makes DIR/icon-SIZE.png for every SIZE (the web app's manifest names 192 and 512).

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "art/AppIcon.h"
#include "platform/shared/PngFile.h"

namespace {

int ParseSize(const std::string& text) {
    std::size_t used = 0;
    int size = std::stoi(text, &used);
    if (used != text.size()) throw std::invalid_argument("not a whole number: " + text);
    return size;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: app_icons DIR SIZE...\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    try {
        std::filesystem::create_directories(dir);
        for (int i = 2; i < argc; ++i) {
            const int size = ParseSize(argv[i]);
            const engine::Image icon = engine::AppIcon(size);
            const std::filesystem::path file = dir / ("icon-" + std::to_string(size) + ".png");
            if (engine::FileWrite written =
                    engine::PngFile::Write(file, icon.width, icon.height, icon.rgba.data());
                !written) {
                std::cerr << "app_icons: " << written.error().message << "\n";
                return 1;
            }
            // Served as they are: any web server's user must be able to read them.
            std::filesystem::permissions(
                file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                          std::filesystem::perms::group_read | std::filesystem::perms::others_read);
        }
    } catch (const std::exception& e) {
        std::cerr << "app_icons: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
