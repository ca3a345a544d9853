/*
 * Turns markup into a flat list of styled runs in one pass. Parse finds the tags, ApplyTag changes
 * the style, and Append emits the text before each accepted tag in the style that held there. A
 * rejected tag is not cut out, so it appears as written.
 */
#include "platform/ui/TextMarkup.h"

#include <charconv>

namespace engine {

namespace {
// The tags open at one point. Colours form a stack, so a closing tag brings back the outer colour;
// bold is a depth, so nested bold tags must each be closed.
struct Style {
    std::vector<Color> colors;  // innermost last
    int bold = 0;
};

void Append(std::vector<TextMarkup::Run>& runs, std::string_view text, const Style& style) {
    if (text.empty()) return;
    std::optional<Color> color;
    if (!style.colors.empty()) color = style.colors.back();
    bool bold = style.bold > 0;
    if (!runs.empty() && runs.back().color == color && runs.back().bold == bold) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({std::string(text), color, bold});
}

// Applies the tag (without its angle brackets) to the style; false when it is no tag of the markup.
bool ApplyTag(std::string_view tag, Style& style) {
    constexpr std::string_view kColor = "color=";
    if (tag == "b") {
        ++style.bold;
    } else if (tag == "/b" && style.bold > 0) {
        --style.bold;
    } else if (tag == "/color" && !style.colors.empty()) {
        style.colors.pop_back();
    } else if (tag.substr(0, kColor.size()) == kColor) {
        std::optional<Color> color = TextMarkup::ParseColor(tag.substr(kColor.size()));
        if (!color) return false;
        style.colors.push_back(*color);
    } else {
        return false;
    }
    return true;
}
}  // namespace

std::optional<Color> TextMarkup::ParseColor(std::string_view hex) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give i = 0 to 2 and leave alpha at 1; nine fill all four channels.
    for (std::size_t i = 0; 1 + 2 * i < hex.size(); ++i) {
        unsigned value = 0;
        const char* from = hex.data() + 1 + 2 * i;
        auto [end, error] = std::from_chars(from, from + 2, value, 16);
        // The end check matters because from_chars stops at the first bad digit: "1g" would
        // otherwise pass as 1.
        if (error != std::errc() || end != from + 2) return std::nullopt;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<TextMarkup::Run> TextMarkup::Parse(std::string_view markup) {
    std::vector<Run> runs;
    Style style;
    std::size_t plainFrom = 0;
    for (std::size_t at = markup.find('<'); at != std::string_view::npos; at = markup.find('<', at + 1)) {
        std::size_t close = markup.find('>', at);
        if (close == std::string_view::npos) break;
        // The tag is tried on a copy, since the text before it must still be appended in the old
        // style.
        Style next = style;
        // plainFrom stays put and the search resumes just after this '<', so a real tag that
        // starts inside the rejected stretch is still found.
        if (!ApplyTag(markup.substr(at + 1, close - at - 1), next)) continue;
        Append(runs, markup.substr(plainFrom, at - plainFrom), style);
        style = std::move(next);
        plainFrom = close + 1;
        at = close;
    }
    Append(runs, markup.substr(plainFrom), style);
    return runs;
}

}  // namespace engine
