/*
 * Drives Tween through a test engine and reads the results off the object's localPosition.
 * MoveLocal starts a move at once and Queue appends one behind it; both advance only as frames
 * pass game time. The tests step the frames by hand, so the expected positions follow from the
 * summed frame times.
 */
#include <gtest/gtest.h>

#include "platform/tween/Tween.h"
#include "support/TestEngine.h"

using namespace engine;
using test_support::TestEngine;

TEST(Tween, MovesOverGameTimeQueuesAndCancels) {
    TestEngine t;
    GameObject& o = t.scene().CreateObject("card");
    Tween& tween = t.engine().tween();
    tween.MoveLocal(o, {4, 0, 0}, 0.4f);
    tween.Queue(o, {4, 8, 0}, 0.4f);
    t.engine().time().timeScale = 0;
    t.Frames(30);
    EXPECT_EQ(o.localPosition, (Vec3{0, 0, 0})) << "stands still while paused";
    t.engine().time().timeScale = 1;
    // Twelve frames make 0.2 s, half of the 0.4 s move, so x is halfway to 4.
    for (int i = 0; i < 12; ++i) t.engine().Frame(0.0166666);
    EXPECT_NEAR(o.localPosition.x, 2.0f, 0.01f);
    // This passes the end at 0.4 s by about 0.01 s. The position is still exactly the first
    // destination, so the excess is not spent on the queued tween.
    t.engine().Frame(0.21);
    EXPECT_EQ(o.localPosition, (Vec3{4, 0, 0}));
    t.engine().Frame(0.2);
    EXPECT_NEAR(o.localPosition.y, 4.0f, 0.05f) << "the queued tween starts where the first ended";
    tween.Cancel(o);
    t.Frames(60);
    EXPECT_NEAR(o.localPosition.y, 4.0f, 0.05f);
    EXPECT_FALSE(tween.IsTweening(o));
}

TEST(Tween, ANewMoveReplacesTheOldOneAndTweensDieWithTheirObject) {
    TestEngine t;
    GameObject& o = t.scene().CreateObject("card");
    Tween& tween = t.engine().tween();
    tween.MoveLocal(o, {10, 0, 0}, 1.0f);
    t.Seconds(0.5);
    tween.MoveLocal(o, {0, 0, 0}, 0.5f);
    // Long enough for the first move to have reached 10 as well, had it not been replaced.
    t.Seconds(1);
    EXPECT_EQ(o.localPosition, (Vec3{0, 0, 0}));
    tween.MoveLocal(o, {5, 5, 0}, 1.0f);
    t.scene().DestroyImmediate(o);
    EXPECT_EQ(tween.Count(), 0u);
}

TEST(Tween, TheDestinationIsTheEndOfTheQueueUntilTheLastTweenEnds) {
    TestEngine t;
    GameObject& o = t.scene().CreateObject("card");
    Tween& tween = t.engine().tween();
    EXPECT_EQ(tween.Destination(o), std::nullopt);
    tween.MoveLocal(o, {4, 0, 0}, 0.4f);
    tween.Queue(o, {4, 8, 0}, 0.4f);
    EXPECT_EQ(tween.Destination(o), (Vec3{4, 8, 0})) << "before the queued one has started";
    // 0.5 s is inside the second tween; one more second takes it past the end of the queue at 0.8
    // s.
    t.Seconds(0.5);
    EXPECT_EQ(tween.Destination(o), (Vec3{4, 8, 0}));
    t.Seconds(1);
    EXPECT_EQ(tween.Destination(o), std::nullopt);
}
