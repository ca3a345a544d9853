/*
 * Checks how leaderboard times become text: Milliseconds turns float seconds into a whole count or
 * refuses, Text lays that count out as minutes, seconds and milliseconds, and PlainDecimal writes
 * the float itself.
 */
#include <gtest/gtest.h>

#include <limits>

#include "leaderboard/LeaderboardTime.h"

namespace {

TEST(LeaderboardTimeTest, TextsOfTimes) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Rounding comes before the split, so 599.9996 becomes 600000 ms and reads 10:00:000. Whole
    // hours are dropped: 3725.5 s is 1 h 2 min 5.5 s and reads 02:05:500. A negative time carries
    // its sign in each part.
    const Case cases[] = {
        {83.47f, "01:23:470"}, {59.999f, "00:59:999"},   {0.0005f, "00:00:001"},    {3725.5f, "02:05:500"},
        {0, "00:00:000"},      {599.9996f, "10:00:000"}, {-83.47f, "-01:-23:-470"},
    };
    for (const Case& c : cases) {
        const std::optional<long long> ms = LeaderboardTime::Milliseconds(c.seconds);
        ASSERT_TRUE(ms) << c.seconds;
        EXPECT_EQ(LeaderboardTime::Text(*ms), c.text) << c.seconds;
    }
}

// The largest float has no long long millisecond count, while 1e15 s is 1e18 ms and still fits
// below about 9.2e18.
TEST(LeaderboardTimeTest, TimesWithoutAMillisecondCountAreRefused) {
    EXPECT_FALSE(LeaderboardTime::Milliseconds(std::numeric_limits<float>::max()));
    EXPECT_FALSE(LeaderboardTime::Milliseconds(-std::numeric_limits<float>::max()));
    EXPECT_FALSE(LeaderboardTime::Milliseconds(std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(LeaderboardTime::Milliseconds(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(LeaderboardTime::Milliseconds(1e15f)) << "large, but a count of milliseconds";
}

TEST(LeaderboardTimeTest, PlainDecimalIsTheShortestTextThatReadsBack) {
    EXPECT_EQ(LeaderboardTime::PlainDecimal(83.47f), "83.47");
    EXPECT_EQ(LeaderboardTime::PlainDecimal(0.0005f), "0.0005");
    EXPECT_EQ(LeaderboardTime::PlainDecimal(3725.5f), "3725.5");
    EXPECT_EQ(LeaderboardTime::PlainDecimal(85), "85");
    EXPECT_EQ(LeaderboardTime::PlainDecimal(1e6f), "1000000") << "no exponent";
    EXPECT_EQ(LeaderboardTime::PlainDecimal(0.00001f), "0.00001");
}

}  // namespace
