#pragma once
// Vector glyphs for the card ranks ("A", "2" to "10", "J", "Q", "K"), drawn as strokes, so the
// cards need no font.

#include <string_view>

#include "platform/render/Path.h"

namespace engine {

struct GlyphRun {
    Path strokes;     // centre lines, to be stroked with the stroke width given to RankGlyphs
    float width = 0;  // from the left edge of the ink to its right edge
};

// The rank laid out left to right, the top of its ink centred on `topCentre`, `capHeight` units tall
// including the stroke of `strokeWidth` units. `squeeze` narrows the letters (not the strokes), e.g.
// to fit "10" where one letter goes. Characters other than A, J, Q, K and the digits give no strokes.
GlyphRun RankGlyphs(std::string_view rank, Point topCentre, float capHeight, float strokeWidth,
                    float squeeze = 1);

}  // namespace engine
