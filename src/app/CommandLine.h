#pragma once
// The command line of the solitaire program.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Screen.h"

struct CommandLine {
    bool headless = false;
    bool debug = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::uint64_t> deal;  // the first game deals the table of this deal code's seed
    std::string dataDir;                // empty: the user's data directory
    std::optional<std::string> script;  // "-" for standard input
    std::optional<std::string> screenshot;
    std::optional<int> scene;
    // What the engine reports as the screen: size, density and safe area, in pixels.
    std::optional<engine::Resolution> screen;
    std::optional<float> dpi;
    std::optional<engine::Rect> safeArea;
    std::string services = "embedded";  // "embedded" or "hosted"
    std::string servicesConfig;         // the hosted services' JSON configuration
    bool help = false;

    // Parses argv; on a bad argument returns nothing and sets error.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
