/*
 * Lays out a rank as centre lines for the caller to stroke. RankGlyphs gives each character a path
 * whose frame maps the unit-height design to its place in the row, AddGlyph draws into it and
 * returns the glyph's width, and that width moves the pen on. The finished row is shifted under
 * `topCentre` at the end, once its full width is known.
 */
#include "art/RankGlyphs.h"

namespace engine {
namespace {

// Each glyph's centre lines are designed in a box of height 1 (y down); the box's width is the
// glyph's own and is returned by AddGlyph.

constexpr float kSixWidth = 0.56f;

// A return of 0 means the character has no glyph; RankGlyphs relies on real glyphs having a width
// above 0.
float AddGlyph(Path& p, char c) {
    switch (c) {
        case 'A':
            p.MoveTo({0, 1}).LineTo({0.33f, 0}).LineTo({0.66f, 1});
            p.MoveTo({0.13f, 0.66f}).LineTo({0.53f, 0.66f});
            return 0.66f;
        case '1':
            p.MoveTo({0, 0.2f}).LineTo({0.26f, 0}).LineTo({0.26f, 1});
            return 0.3f;
        case '2':
            p.Arc({0.28f, 0.27f}, 0.27f, 0.27f, 160, -35).LineTo({0, 1}).LineTo({0.56f, 1});
            return 0.56f;
        case '3':
            // The bowls meet at (0.27, 0.48), the bottom of the upper arc and the top of the lower
            // one; moving either centre or radius alone breaks the join.
            p.Arc({0.27f, 0.24f}, 0.25f, 0.24f, 152, -90).ArcTo({0.27f, 0.74f}, 0.29f, 0.26f, 90, -152);
            return 0.56f;
        case '4':
            p.MoveTo({0.44f, 1}).LineTo({0.44f, 0}).LineTo({0, 0.68f}).LineTo({0.6f, 0.68f});
            return 0.6f;
        case '5':
            p.MoveTo({0.54f, 0}).LineTo({0.08f, 0}).LineTo({0.04f, 0.46f});
            p.ArcTo({0.27f, 0.675f}, 0.29f, 0.325f, 136, -150);
            return 0.56f;
        case '6':
            p.Arc({0.28f, 0.68f}, 0.28f, 0.32f, 90, 450).Close();
            p.Arc({0.62f, 0.7f}, 0.62f, 0.7f, 180, 102);
            return kSixWidth;
        case '7':
            p.MoveTo({0, 0}).LineTo({0.56f, 0}).LineTo({0.16f, 1});
            return 0.56f;
        case '8':
            p.Arc({0.28f, 0.235f}, 0.235f, 0.235f, 90, 450).Close();
            p.Arc({0.28f, 0.73f}, 0.28f, 0.27f, 90, 450).Close();
            return 0.56f;
        case '0':
            p.Arc({0.27f, 0.5f}, 0.27f, 0.5f, 90, 450).Close();
            return 0.54f;
        case 'J':
            p.MoveTo({0.18f, 0}).LineTo({0.52f, 0}).LineTo({0.52f, 0.7f});
            p.ArcTo({0.26f, 0.7f}, 0.26f, 0.3f, 0, -168);
            return 0.52f;
        case 'Q':
            p.Arc({0.33f, 0.5f}, 0.33f, 0.5f, 90, 450).Close();
            p.MoveTo({0.4f, 0.7f}).LineTo({0.68f, 1});
            return 0.68f;
        case 'K':
            p.MoveTo({0, 0}).LineTo({0, 1});
            p.MoveTo({0.56f, 0}).LineTo({0.02f, 0.6f});
            p.MoveTo({0.2f, 0.4f}).LineTo({0.58f, 1});
            return 0.58f;
        default:
            return 0;
    }
}

}  // namespace

GlyphRun RankGlyphs(std::string_view rank, Point topCentre, float capHeight, float strokeWidth,
                    float squeeze) {
    constexpr float kTracking = 0.07f;  // space between the ink of neighbouring glyphs, per cap height
    float half = strokeWidth / 2;
    // The stroke adds half its width above and below the centre lines, so they get what is left of
    // the cap height, which must therefore exceed `strokeWidth`.
    float lineHeight = capHeight - strokeWidth;  // the centre lines' own height
    float sx = lineHeight * squeeze;
    float x = half;
    GlyphRun run;
    for (char c : rank) {
        bool turned = c == '9';  // a 9 is a 6 turned half round
        // Negative scales need the origin at the opposite corner: unit (0, 0) goes to the bottom
        // right and (0.56, 1) to the top left, so the 9 fills the box a 6 would.
        Path glyph(turned ? Frame{-sx, -lineHeight, {x + kSixWidth * sx, half + lineHeight}}
                          : Frame{sx, lineHeight, {x, half}});
        float width = AddGlyph(glyph, turned ? '6' : c);
        // One unknown character voids the whole rank, including glyphs already laid out.
        if (width == 0) return GlyphRun{};
        run.strokes.Append(glyph);
        // For "10" with cap height 100, stroke 10 and no squeeze, x goes from 5 to 49 to 114.6,
        // and the final width is 114.6 - 7 - 5 = 102.6.
        x += width * sx + strokeWidth + kTracking * capHeight;
    }
    // Without this, an empty rank would get a negative width, as no trailing tracking was added to
    // take off.
    if (rank.empty()) return run;
    run.width = x - kTracking * capHeight - half;
    run.strokes.Translate(topCentre.x - run.width / 2, topCentre.y);
    return run;
}

}  // namespace engine
