/*
 * Advances a test engine frame by frame and checks when coroutines, delayed calls and fixed steps
 * go on. Stepper's timed routine passes through three kinds of wait and adds a line to a trace
 * that the test reads between frames. The trace has to be set before the routine starts, because
 * the first line is written at once, and it is declared before the engine so that it outlives the
 * component pointing to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "support/TestEngine.h"

using namespace engine;
using test_support::TestEngine;

namespace {
struct Stepper : Behaviour<Stepper> {
    std::vector<std::string>* trace = nullptr;
    bool flag = false;
    Routine Timed() {
        trace->push_back("start");
        co_await WaitForSeconds{0.05f};
        trace->push_back("after 0.05");
        co_await NextFrame{};
        trace->push_back("next frame");
        co_await WaitUntil{[this] { return flag; }};
        trace->push_back("flag");
    }
    Routine Failing() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};
}  // namespace

TEST(Routines, RunToTheFirstWaitAtOnceThenFollowGameTime) {
    std::vector<std::string> trace;
    TestEngine t;
    auto& s = t.scene().CreateObject("s").AddComponent<Stepper>();
    s.trace = &trace;
    s.StartCoroutine(s.Timed());
    EXPECT_EQ(trace, (std::vector<std::string>{"start"}));
    t.Frames(2);
    EXPECT_EQ(trace.size(), 1u) << "2/60 s is less than 0.05 s";
    // The third frame brings game time to 3/60 s, which is the 0.05 s asked for.
    t.Frames(1);
    EXPECT_EQ(trace.back(), "after 0.05");
    t.Frames(1);
    EXPECT_EQ(trace.back(), "next frame");
    t.Frames(5);
    EXPECT_EQ(trace.back(), "next frame");
    s.flag = true;
    t.Frames(1);
    EXPECT_EQ(trace.back(), "flag");
    EXPECT_EQ(t.engine().routines().Count(), 0u);
}

TEST(Routines, NothingTimedAdvancesAtTimeScaleZero) {
    std::vector<std::string> trace;
    TestEngine t;
    auto& s = t.scene().CreateObject("s").AddComponent<Stepper>();
    s.trace = &trace;
    s.StartCoroutine(s.Timed());
    t.engine().time().timeScale = 0;
    // Ten seconds of frames add no game time, so the full 0.05 s is still to come and takes three
    // frames afterwards.
    t.Frames(600);
    EXPECT_EQ(trace.size(), 1u);
    t.engine().time().timeScale = 1;
    t.Frames(3);
    EXPECT_EQ(trace.size(), 2u);
}

TEST(Routines, EndWithTheirComponentAndAFailureIsLogged) {
    std::vector<std::string> trace;
    TestEngine t;
    GameObject& o = t.scene().CreateObject("s");
    auto& s = o.AddComponent<Stepper>();
    s.trace = &trace;
    s.StartCoroutine(s.Timed());
    s.StartCoroutine(s.Failing());
    t.Frames(1);
    EXPECT_TRUE(t.engine().log().Contains("routine failed: boom"));
    t.scene().DestroyImmediate(o);
    // Enough frames for the 0.05 s wait to end, so a routine that outlived its component would
    // show up in the trace.
    t.Frames(10);
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_EQ(t.engine().routines().Count(), 0u);
}

TEST(DelayedCalls, RunOnGameTimeByNameAndCanBeCancelled) {
    TestEngine t;
    auto& s = t.scene().CreateObject("s").AddComponent<Stepper>();
    int calls = 0;
    s.Invoke("RequestInterstitial", 1.0f, [&] { ++calls; });
    // Adding 100 makes a cancelled call that still ran stand out from the expected 1.
    s.Invoke("other", 1.0f, [&] { calls += 100; });
    s.CancelInvoke("other");
    EXPECT_TRUE(s.IsInvoking("RequestInterstitial"));
    t.engine().time().timeScale = 0;
    t.Seconds(5);
    EXPECT_EQ(calls, 0);
    t.engine().time().timeScale = 1;
    t.Seconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.IsInvoking("RequestInterstitial"));
}

TEST(Time, FixedStepsFollowScaledTime) {
    struct Fixed : Behaviour<Fixed> {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    TestEngine t;
    auto& f = t.scene().CreateObject("f").AddComponent<Fixed>();
    t.engine().time().fixedDeltaTime = 0.02f;
    for (int i = 0; i < 50; ++i) t.engine().Frame(0.02);
    EXPECT_EQ(f.steps, 50);
    t.engine().time().timeScale = 0;
    for (int i = 0; i < 50; ++i) t.engine().Frame(0.02);
    EXPECT_EQ(f.steps, 50);
    t.engine().time().timeScale = 2;
    // At double speed a frame of 0.02 s is 0.04 s of game time, or two fixed steps: 50 + 10 * 2 =
    // 70.
    for (int i = 0; i < 10; ++i) t.engine().Frame(0.02);
    EXPECT_EQ(f.steps, 70);
    // Scaled time is 1 + 0 + 0.4 s, while unscaled time counts the pause too: 1 + 1 + 0.2 s.
    EXPECT_NEAR(t.engine().time().time(), 1.4f, 1e-4);
    EXPECT_NEAR(t.engine().time().unscaledTime(), 2.2f, 1e-4);
}
