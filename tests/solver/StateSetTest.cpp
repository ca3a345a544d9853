// The table of visited positions' keys: each key is new once, and the table grows no larger than the
// keys it was told of need, whatever size that is.

#include <gtest/gtest.h>

#include <cstdint>

#include "solver/StateSet.h"

using solver::StateSet;

namespace {
std::uint64_t KeyNumber(std::uint64_t i) {
    std::uint64_t x = (i + 1) * 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 31)) * 0xBF58476D1CE4E5B9ull;
    return x ^ (x >> 29);
}
}  // namespace

TEST(StateSet, TakesEachKeyOnceAndGrowsOnlyAsFarAsItsLimitNeeds) {
    struct Case {
        std::uint64_t limit;  // 0: none given
        std::uint64_t keys;
    };
    for (const Case c : {Case{5'000, 5'000}, Case{100'000, 100'000}, Case{0, 100'000}, Case{1'000, 20'000}}) {
        StateSet set;
        if (c.limit > 0) set.LimitTo(c.limit);
        for (std::uint64_t i = 0; i < c.keys; ++i) ASSERT_TRUE(set.Insert(KeyNumber(i))) << i;
        for (std::uint64_t i = 0; i < c.keys; ++i) ASSERT_FALSE(set.Insert(KeyNumber(i))) << i;
        EXPECT_EQ(set.size(), c.keys);
        // Three quarters full at most, and when the keys were foretold, no larger than that.
        EXPECT_GE(set.Bytes(), c.keys * sizeof(std::uint64_t) * 4 / 3) << c.limit << " " << c.keys;
        if (c.limit == c.keys) {
            EXPECT_LE(set.Bytes(), (c.keys * 4 / 3 + 16) * sizeof(std::uint64_t)) << c.limit;
        }
    }
}
