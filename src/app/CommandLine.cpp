#include "app/CommandLine.h"

#include <charconv>

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: solitaire [--headless] [--seed N] [--data-dir DIR] [--script FILE|-] [--screenshot FILE]\n"
           "                 [--scene N] [--debug] [--help]\n"
           "  --headless        no window: play a script (standard input when FILE is - or absent)\n"
           "  --seed N          deal reproducibly from seed N\n"
           "  --data-dir DIR    keep preferences and data in DIR\n"
           "  --script FILE     play the gestures in FILE, one command a line\n"
           "  --screenshot FILE write the last frame to a PNG when the script ends (window only)\n"
           "  --scene N         start in scene N\n"
           "  --debug           show the diagnostic buttons\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--debug") {
            cl.debug = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, seed)) {
                error = "--seed takes a whole number, not '" + v + "'";
                return std::nullopt;
            }
            cl.seed = seed;
        } else if (a == "--scene") {
            int scene = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, scene) || scene < 0) {
                error = "--scene takes a scene number, not '" + v + "'";
                return std::nullopt;
            }
            cl.scene = scene;
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            cl.script = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            cl.screenshot = v;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return cl;
}
