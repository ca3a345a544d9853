/*
 * Runs the three clock functions over one table of times, formatting the very minutes and seconds
 * that the first two return.
 */
#include <gtest/gtest.h>

#include "table/ClockText.h"

TEST(ClockText, CutsMinutesAndSecondsAndWritesAtLeastTwoDigitsEach) {
    struct Case {
        float seconds;
        float minutes, secondsInMinute;
        const char* text;
    };
    // Rounding would turn 599.999 into 10:00, so that row pins the cutting; 6005 is 100 * 60 + 5
    // and shows minutes running past 59.
    for (Case c : {Case{0, 0, 0, "00:00"}, Case{9, 0, 9, "00:09"}, Case{59.99f, 0, 59, "00:59"},
                   Case{60, 1, 0, "01:00"}, Case{65.7f, 1, 5, "01:05"}, Case{83.46f, 1, 23, "01:23"},
                   Case{599.999f, 9, 59, "09:59"}, Case{6005, 100, 5, "100:05"}}) {
        EXPECT_EQ(ClockText::Minutes(c.seconds), c.minutes) << c.seconds;
        EXPECT_EQ(ClockText::Seconds(c.seconds), c.secondsInMinute) << c.seconds;
        EXPECT_EQ(ClockText::Format(ClockText::Minutes(c.seconds), ClockText::Seconds(c.seconds)), c.text)
            << c.seconds;
    }
}
