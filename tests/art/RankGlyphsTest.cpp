/*
 * Checks that the strokes engine::RankGlyphs lays out for a card rank stay inside the box it
 * reports, and that text it cannot draw yields no strokes.
 */
#include <gtest/gtest.h>

#include "art/RankGlyphs.h"

namespace {

// The card layout places ranks by their box: the ink must stay inside it.
TEST(RankGlyphs, InkStaysInsideTheLaidOutBox) {
    constexpr float kCap = 40, kStroke = 6;
    for (const char* rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"}) {
        // The point is the box's top middle: the box runs from y 20 to 60 and half the width to
        // either side of x 100.
        engine::GlyphRun run = engine::RankGlyphs(rank, {100, 20}, kCap, kStroke);
        ASSERT_FALSE(run.strokes.Empty()) << rank;
        engine::Rect ink = run.strokes.Bounds();  // centre lines: the ink reaches half a stroke further
        float half = kStroke / 2;
        EXPECT_GE(ink.x - half, 100 - run.width / 2 - 0.01f) << rank;
        EXPECT_LE(ink.x + ink.width + half, 100 + run.width / 2 + 0.01f) << rank;
        EXPECT_GE(ink.y - half, 20 - 0.01f) << rank;
        EXPECT_LE(ink.y + ink.height + half, 20 + kCap + 0.01f) << rank;
        // Adding a whole stroke covers the half at either end: the ink must be taller than 38 of
        // 40.
        EXPECT_GT(ink.height + kStroke, kCap * 0.95f) << rank << " fills the cap height";
    }
}

TEST(RankGlyphs, SqueezeNarrowsAndUnknownCharactersGiveNothing) {
    float wide = engine::RankGlyphs("10", {}, 40, 6).width;
    float narrow = engine::RankGlyphs("10", {}, 40, 6, 0.7f).width;
    EXPECT_LT(narrow, wide);
    EXPECT_GT(narrow, 12) << "the strokes keep their width";
    EXPECT_TRUE(engine::RankGlyphs("X", {}, 40, 6).strokes.Empty());
    // One unknown character empties the whole run.
    EXPECT_TRUE(engine::RankGlyphs("1X", {}, 40, 6).strokes.Empty());
    EXPECT_EQ(engine::RankGlyphs("", {}, 40, 6).width, 0);
}

}  // namespace
