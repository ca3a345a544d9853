/*
 * Checks that a seeded Random gives repeatable, separate streams and that draws keep within their
 * bounds.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Random.h"

using engine::Random;

TEST(Random, ASeedReplaysEachStreamWhateverOtherStreamsDraw) {
    Random alone(7), mixed(7);
    auto deal = alone.NewGenerator();
    // These draws come before the unnamed generator is made; state shared between streams would
    // shift its numbers.
    mixed.NewGenerator("ads").Next();
    mixed.NewGenerator("ads").Next();
    auto sameDeal = mixed.NewGenerator();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(deal.Range(0, 52), sameDeal.Range(0, 52));
    EXPECT_NE(Random(7).NewGenerator().Next(), Random(8).NewGenerator().Next());
    EXPECT_NE(Random(7).NewGenerator().Next(), Random(7).NewGenerator("ads").Next());
}

TEST(Random, RangeStaysInsideItsBoundsAndReachesEveryValue) {
    auto g = Random(3).NewGenerator();
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The upper end is exclusive, so -2 to 4 gives seven values, which 2000 draws practically
        // cannot miss.
        int v = g.Range(-2, 5);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(g.Range(4, 4), 4) << "an empty range gives its lower end";
    float f = g.Value();
    EXPECT_GE(f, 0.0f);
    EXPECT_LT(f, 1.0f);
}
