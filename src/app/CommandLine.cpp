/*
 * Turns the program's arguments into a CommandLine, or into an error text at the first bad one.
 * Parse goes through the arguments from left to right, and an option that takes a value moves the
 * shared index past it. The number helpers accept a text only when all of it is a number. Rules
 * that tie two options together are checked after the loop, because options may come in either
 * order. A repeated option replaces its earlier value.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "dealcode/DealCode.h"

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // from_chars skips no blanks and accepts no plus sign, and it reports overflow through ec. The
    // end check refuses trailing text: "12x" stops at the x and fails. An empty text fails too, as
    // does "-1" for an unsigned type.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Floats through strtof: older standard libraries have no from_chars for them.
template <>
bool ParseNumber<float>(const std::string& text, float& out) {
    // strtof would skip leading blanks by itself. On an empty text it would leave end at the
    // start, which the last check would take for a full match.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old value would
    // fail a good number.
    errno = 0;
    out = std::strtof(text.c_str(), &end);
    // The isfinite test is for "inf" and "nan", which strtof reads without an error.
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out);
}

// "a<sep>b<sep>..." into exactly `count` numbers.
template <class T>
bool ParseList(const std::string& text, char separator, std::size_t count, std::vector<T>& out) {
    // For "1080x1920" with count 2, the first pass finds the separator at 4, stores 1080 and sets
    // start to 5. The second finds none, stores 1920 and returns true as the size is 2. "1080x"
    // fails on its empty last part. After a failure, out may still hold the parts read so far.
    out.clear();
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        T value{};
        if (!ParseNumber(text.substr(start, end == std::string::npos ? std::string::npos : end - start),
                         value))
            return false;
        out.push_back(value);
        if (end == std::string::npos) return out.size() == count;
        // A separator after the last wanted number ends the parse here, so "1080x1920x" is refused
        // without reading further.
        if (out.size() == count) return false;  // more parts than asked for
        start = end + 1;
    }
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: solitaire [--headless] [--seed N] [--deal CODE] [--data-dir DIR] [--script FILE|-] "
           "[--screenshot FILE]\n"
           "                 [--scene N] [--screen WxH] [--dpi D] [--safe-area X,Y,W,H] [--debug] [--help]\n"
           "                 [--services embedded|hosted] [--services-config FILE]\n"
           "  --headless        no window: play a script (standard input when FILE is - or absent)\n"
           "  --seed N          deal reproducibly from seed N\n"
           "  --deal CODE       deal the table of this deal code first\n"
           "  --data-dir DIR    keep preferences and data in DIR\n"
           "  --script FILE     play the gestures in FILE, one command a line\n"
           "  --screenshot FILE write the last frame to a PNG when the script ends (window only)\n"
           "  --scene N         start in scene N\n"
           "  --screen WxH      the screen size the game sees, in pixels (default 1080x1920)\n"
           "  --dpi D           the screen density the game sees\n"
           "  --safe-area X,Y,W,H  the part of the screen no cut-out covers, in pixels from the lower left\n"
           "  --debug           show the diagnostic buttons\n"
           "  --services B      embedded (the default: everything on the device) or hosted\n"
           "  --services-config FILE  the hosted services' JSON configuration\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advancing i here makes the loop skip the value. The next argument is taken whatever it
        // looks like, so "--script --debug" names a script "--debug" and does not turn debug on.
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
            // Help does not end the parse, so a bad argument after it still gives an error.
            cl.help = true;
        } else if (a == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, seed)) {
                error = "--seed takes a whole number, not '" + v + "'";
                return std::nullopt;
            }
            cl.seed = seed;
        } else if (a == "--deal") {
            if (!value(v)) return std::nullopt;
            std::string why;
            cl.deal = DealCode::Decode(v, why);
            if (!cl.deal) {
                error = "--deal: " + why;
                return std::nullopt;
            }
        } else if (a == "--scene") {
            int scene = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, scene) || scene < 0) {
                error = "--scene takes a scene number, not '" + v + "'";
                return std::nullopt;
            }
            cl.scene = scene;
        } else if (a == "--screen") {
            std::vector<int> size;
            if (!value(v)) return std::nullopt;
            // The numbers are indexed only when ParseList has returned true, which guarantees that
            // there are exactly two.
            if (!ParseList(v, 'x', 2, size) || size[0] <= 0 || size[1] <= 0) {
                error = "--screen takes WIDTHxHEIGHT in pixels, not '" + v + "'";
                return std::nullopt;
            }
            cl.screen = engine::Resolution{size[0], size[1]};
        } else if (a == "--dpi") {
            float dpi = 0;
            if (!value(v)) return std::nullopt;
            // Zero and 100000 are both accepted.
            if (!ParseNumber(v, dpi) || !(dpi >= 0) || dpi > 100000) {
                error = "--dpi takes a density, not '" + v + "'";
                return std::nullopt;
            }
            cl.dpi = dpi;
        } else if (a == "--safe-area") {
            std::vector<float> r;
            if (!value(v)) return std::nullopt;
            // X and Y may be negative; width and height may be zero but not less.
            if (!ParseList(v, ',', 4, r) || r[2] < 0 || r[3] < 0) {
                error = "--safe-area takes X,Y,WIDTH,HEIGHT in pixels, not '" + v + "'";
                return std::nullopt;
            }
            cl.safeArea = engine::Rect{r[0], r[1], r[2], r[3]};
        } else if (a == "--services") {
            if (!value(v)) return std::nullopt;
            if (v != "embedded" && v != "hosted") {
                error = "--services takes embedded or hosted, not '" + v + "'";
                return std::nullopt;
            }
            cl.services = v;
        } else if (a == "--services-config") {
            if (!value(cl.servicesConfig)) return std::nullopt;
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
    // An empty file name counts as no configuration, in this check and in the next.
    if (cl.services == "hosted" && cl.servicesConfig.empty()) {
        error = "--services hosted needs --services-config FILE";
        return std::nullopt;
    }
    if (cl.services == "embedded" && !cl.servicesConfig.empty()) {
        error = "--services-config is only for --services hosted";
        return std::nullopt;
    }
    return cl;
}
