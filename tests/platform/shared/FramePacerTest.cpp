/*
 * Drives FramePacer with made-up elapsed times instead of a real clock, so that its decisions can
 * be checked exactly. Next is asked, for a given time since the last frame, whether to run a
 * frame, pace or sleep; FrameRan follows the engine's frames so that the pacer can judge what
 * comes next. The last test covers RunFrames, which turns one elapsed time into engine frames and
 * a single drawing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <thread>

#include "platform/render/Renderer.h"
#include "platform/shared/FramePacer.h"
#include "support/TestEngine.h"

using namespace engine;
using test_support::TestEngine;

namespace {
// As the next wake it means the backend has nothing planned, which leaves the other limits to
// decide.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Empty on purpose: Invoke needs a component to be called on.
struct Caller : Behaviour<Caller> {};

// An engine and its pacer as a window backend drives them: a frame, then what the pacer says.
struct Paced {
    TestEngine t;
    FramePacer pacer;
    Paced() {
        pacer.SetNextWake([](const Engine&) { return kNever; });
    }
    void Frame() {
        t.Frames(1);
        pacer.FrameRan(t.engine());
    }
};
}  // namespace

TEST(FramePacer, AnIdleEngineSleepsUntilItsNextDueTimeOrTheBackendsWakeAndAtMostASecond) {
    Paced p;
    EXPECT_EQ(p.pacer.Next(p.t.engine(), 0).action, FramePacer::Action::Frame) << "the first picture at once";
    p.Frame();
    FramePacer::Decision next = p.pacer.Next(p.t.engine(), 0.1);
    EXPECT_EQ(next.action, FramePacer::Action::Sleep);
    EXPECT_NEAR(next.seconds, FramePacer::kMaxSleepSeconds - 0.1, 1e-9);
    EXPECT_EQ(p.pacer.Next(p.t.engine(), FramePacer::kMaxSleepSeconds).action, FramePacer::Action::Frame);

    p.t.scene().CreateObject("caller").AddComponent<Caller>().Invoke("soon", 0.25f, [] {});
    p.Frame();
    next = p.pacer.Next(p.t.engine(), 0.05);
    EXPECT_EQ(next.action, FramePacer::Action::Sleep);
    // 0.25 less the frame of 1/60 just run and the 0.05 already waited is about 0.183.
    EXPECT_NEAR(next.seconds, 0.25 - 1.0 / 60 - 0.05, 1e-3) << "the call falls due a frame sooner";

    // The call still has about 0.217 s to go after the next frame, so the backend's 0.1 is the
    // nearer of the two.
    p.pacer.SetNextWake([](const Engine&) { return 0.1; });
    p.Frame();
    EXPECT_NEAR(p.pacer.Next(p.t.engine(), 0).seconds, 0.1, 1e-9) << "e.g. the clock's next tick";
}

TEST(FramePacer, WhileSomethingMovesFramesWaitForTheirTurnAtSixtyASecond) {
    Paced p;
    p.Frame();
    p.Frame();
    p.t.engine().pointer().Press({10, 10});  // a held pointer: the next frames have work
    p.Frame();
    FramePacer::Decision next = p.pacer.Next(p.t.engine(), 0.005);
    EXPECT_EQ(next.action, FramePacer::Action::Pace);
    EXPECT_NEAR(next.seconds, FramePacer::kFrameSeconds - 0.005, 1e-9);
    EXPECT_EQ(p.pacer.Next(p.t.engine(), FramePacer::kFrameSeconds).action, FramePacer::Action::Frame);
}

TEST(FramePacer, AWakeUpDuringTheSleepAndANewSceneGetTheirFrameAtOnce) {
    Paced p;
    p.Frame();
    p.Frame();
    ASSERT_EQ(p.pacer.Next(p.t.engine(), 0.001).action, FramePacer::Action::Sleep);
    // join ensures the raise on the other thread has happened before Next is asked.
    std::thread([&p] { p.t.engine().wakeUp().Raise(); }).join();  // a service's answer
    EXPECT_EQ(p.pacer.Next(p.t.engine(), 0.002).action, FramePacer::Action::Frame);

    p.Frame();
    p.t.engine().wakeUp().Raise();  // before the loop had slept: frames keep their pace
    EXPECT_EQ(p.pacer.Next(p.t.engine(), 0.002).action, FramePacer::Action::Pace);

    p.t.engine().LoadScene(0);
    p.pacer.FrameRan(p.t.engine());
    EXPECT_EQ(p.pacer.Next(p.t.engine(), 0.002).action, FramePacer::Action::Frame)
        << "the new scene starts and is drawn at once";
}

TEST(FramePacer, ALongWaitRunsAsFramesNoLongerThanTheEnginesCapAndOnlyTheLastIsDrawn) {
    struct Counting : Renderer {
        int passes = 0;
        void Render(const Engine&) override { ++passes; }
    };
    // With a cap of 1/3 s, 0.01 s fits in one frame and 1.0 s needs three. Six frames can carry at
    // most 2 s, so the rest of the 10 s is not simulated.
    const struct {
        double elapsed;
        std::uint64_t frames;
        double advanced;
    } cases[] = {
        {0.01, 1, 0.01},
        {1.0, 3, 1.0},                              // the default cap is a third of a second
        {10.0, 6, FramePacer::kMaxElapsedSeconds},  // a stall past the longest wait is dropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        TestEngine t;
        Counting renderer;
        // Differences are compared, so frames the engine ran while being set up do not matter.
        const std::uint64_t before = t.engine().time().frameCount();
        const double start = t.engine().time().timePrecise();
        FramePacer::RunFrames(t.engine(), renderer, c.elapsed);
        EXPECT_EQ(t.engine().time().frameCount() - before, c.frames);
        EXPECT_NEAR(t.engine().time().timePrecise() - start, c.advanced, 1e-6);
        EXPECT_EQ(renderer.passes, 1);
    }
}
