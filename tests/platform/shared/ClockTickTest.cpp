#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/shared/ClockTick.h"

using namespace engine;

namespace {
// A Time advanced to t seconds of game time in steps of dt.
Time At(double t, double dt = 0.25) {
    Time time;
    for (double done = 0; done + 1e-9 < t; done += dt) time.BeginFrame(std::min(dt, t - done));
    return time;
}
}  // namespace

TEST(ClockTick, WakesOneFixedStepAfterTheNextWholeSecond) {
    struct Case {
        double now;
        double wait;
    };
    const Case cases[] = {
        {0.0, 0.021},                  // the first step shows 00:00
        {0.5, 0.521},  {1.0, 0.021},   // the step that writes 1 may not have run yet
        {1.02, 0.001}, {1.03, 0.991},  // it has: the next change is at 2
    };
    for (const Case& c : cases) EXPECT_NEAR(SecondsToNextClockTick(At(c.now, 0.01)), c.wait, 1e-4) << c.now;
}

TEST(ClockTick, FollowsTheTimeScaleAndSleepsThroughAPause) {
    Time time = At(0.5);
    time.timeScale = 0.5f;
    EXPECT_NEAR(SecondsToNextClockTick(time), 1.042, 1e-4) << "half speed: twice the real wait";
    time.timeScale = 0;
    EXPECT_TRUE(std::isinf(SecondsToNextClockTick(time)));
}

TEST(ClockTick, AWakeUpAtTheDueTimeFindsTheLabelShowingTheNewSecond) {
    // A label refreshed at fixed steps with the whole seconds of the frame's time, as the game clock is.
    // Whatever frames ran before, one frame covering the wait, as the idle loop runs, leaves it current.
    for (double start : {0.3, 0.97, 0.995, 1.0, 1.005, 1.015, 1.02}) {
        Time time;
        long label = -1;
        auto frame = [&](double dt) {
            if (time.BeginFrame(dt) > 0) label = static_cast<long>(std::floor(time.timeSinceLevelLoad()));
        };
        while (time.timeSinceLevelLoad() + 1e-9 < start) frame(0.005);
        frame(SecondsToNextClockTick(time));
        EXPECT_EQ(label, static_cast<long>(std::floor(time.timeSinceLevelLoad()))) << "from " << start;
    }
}
