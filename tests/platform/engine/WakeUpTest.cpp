/*
 * Checks how a raise from another thread or a scene load makes the engine owe a frame. The first
 * raise marks a frame as pending and runs the handler; further raises add nothing until
 * FrameBegins takes the mark away. The engine tests watch the same thing through Animating, which
 * is true while a frame is owed and false once it has run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/WakeUp.h"
#include "support/TestEngine.h"

using namespace engine;
using test_support::TestEngine;

TEST(WakeUp, RaisesFromAnotherThreadRunTheHandlerOnceUntilTheNextFrameAndNoneAfterItIsCleared) {
    WakeUp wakeUp;
    // Atomic because the handler runs on whichever thread raises.
    std::atomic<int> handled{0};
    wakeUp.SetHandler([&handled] { ++handled; });
    std::thread poster([&wakeUp] {
        wakeUp.Raise();
        wakeUp.Raise();
    });
    poster.join();
    EXPECT_EQ(handled, 1) << "a sleeping loop needs one wake-up, not one per raise";
    EXPECT_TRUE(wakeUp.Pending());
    wakeUp.FrameBegins();
    EXPECT_FALSE(wakeUp.Pending());
    wakeUp.Raise();
    EXPECT_EQ(handled, 2);

    wakeUp.SetHandler(nullptr);
    wakeUp.FrameBegins();
    wakeUp.Raise();
    EXPECT_EQ(handled, 2);
    EXPECT_TRUE(wakeUp.Pending()) << "the raise still counts for the next look before a sleep";
}

namespace {
struct SceneSwitcher : Behaviour<SceneSwitcher> {
    bool switchNow = false;
    void Update() override {
        // Reading the flag also clears it, so one request gives one load.
        if (std::exchange(switchNow, false)) engine().LoadScene(0);
    }
};
}  // namespace

TEST(EngineWakeUp, ASceneLoadKeepsFramesComingUntilTheNewSceneHasRunAFrame) {
    TestEngine t;
    t.Frames(1);
    // Without this idle start, the later true would prove nothing.
    ASSERT_FALSE(t.engine().Animating());

    t.engine().LoadScene(0);  // outside a frame: loaded at once, its Starts not yet run
    EXPECT_TRUE(t.engine().Animating()) << "the new scene must start and be drawn";
    t.Frames(1);
    EXPECT_FALSE(t.engine().Animating());

    t.scene().CreateObject("switcher").AddComponent<SceneSwitcher>().switchNow = true;
    t.Frames(1);  // asks for the load, which comes at the end of the frame
    EXPECT_TRUE(t.engine().Animating()) << "a load asked for in a frame needs the next one";
    t.Frames(1);
    EXPECT_FALSE(t.engine().Animating());
}

TEST(EngineWakeUp, ARaiseFromAnotherThreadMakesTheNextFrameDueAndThatFrameTakesIt) {
    TestEngine t;
    t.Frames(1);
    // Joining at once makes sure the raise is complete before the checks.
    std::thread([&t] { t.engine().wakeUp().Raise(); }).join();
    EXPECT_TRUE(t.engine().Animating());
    EXPECT_EQ(t.engine().SecondsToNextDue(), std::numeric_limits<double>::infinity())
        << "a raise is work now, not a time";
    t.Frames(1);
    EXPECT_FALSE(t.engine().Animating());
}
