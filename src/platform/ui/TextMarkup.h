#pragma once
// The little markup of rich labels: <b>...</b> for bold and <color=#rrggbb>...</color> (or #rrggbbaa) for
// a colour; tags nest. Anything else, a stray closing tag or a malformed colour among it, is plain text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class TextMarkup {
  public:
    struct Run {
        std::string text;
        std::optional<Color> color;  // none: the label's colour
        bool bold = false;
        friend bool operator==(const Run&, const Run&) = default;
    };

    // The styled stretches of the markup in order; neighbours of the same style are merged.
    static std::vector<Run> Parse(std::string_view markup);
    // "#rrggbb" or "#rrggbbaa"; nothing for anything else.
    static std::optional<Color> ParseColor(std::string_view hex);
};

}  // namespace engine
