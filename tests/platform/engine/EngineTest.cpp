/*
 * Pins down when the engine says its next work is due, which object it finds under a point, and
 * the order of handlers within a frame. The due-time tests start waits on one component of a fresh
 * scene, then compare Animating with NextDueTime, which is a point in game time, and
 * SecondsToNextDue, which also depends on the time scale. Frames pass only when a test asks for
 * them, so the state between two frames can be examined.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/TestEngine.h"

using namespace engine;
using test_support::TestEngine;

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();

// One routine per kind of wait, so that a test can start a single kind by itself. Until ends once
// a test sets flag.
struct Waits : Behaviour<Waits> {
    bool flag = false;
    Routine Seconds(float s) { co_await WaitForSeconds{s}; }
    Routine Frame() { co_await NextFrame{}; }
    Routine Until() {
        // The condition reads flag through the component whenever it is evaluated, so a later
        // change to the flag ends the wait.
        co_await WaitUntil{[this] { return flag; }};
    }
};

// Writes down which of its handlers ran, in order.
struct Witness : Behaviour<Witness> {
    // Must be set before the first frame, since the handlers use it without a null check.
    std::vector<std::string>* seen = nullptr;
    void Start() override {
        // A delay of zero still does not run the call on the spot: it comes after the Update of
        // the same frame.
        Invoke("soon", 0, [this] { seen->push_back("delayed call"); });
    }
    void Update() override { seen->push_back("Update"); }
    void LateUpdate() override { seen->push_back("LateUpdate"); }
    void OnApplicationFocus(bool focused) override {
        seen->push_back(focused ? "focus gained" : "focus lost");
    }
};

// The engine is declared before the component reference because members are initialised in that
// order and the reference is made from the engine's scene.
struct Fixture {
    TestEngine t;
    Waits& waits = t.scene().CreateObject("waits").AddComponent<Waits>();
    Engine& engine() { return t.engine(); }
};
}  // namespace

TEST(EngineNextDue, NothingPendingIsNeverDueAndLetsTheWindowSleep) {
    Fixture f;
    f.t.Frames(1);
    EXPECT_FALSE(f.engine().Animating());
    EXPECT_EQ(f.engine().NextDueTime(), kNever);
    EXPECT_EQ(f.engine().SecondsToNextDue(), kNever);
}

TEST(EngineNextDue, TimedWaitsAreDueAtTheirEndAndDoNotAnimateBefore) {
    struct Case {
        const char* name;
        void (*start)(Waits&);
        double seconds;
    };
    const Case cases[] = {
        {"delayed call", [](Waits& w) { w.Invoke("retry", 50, [] {}); }, 50},
        {"WaitForSeconds", [](Waits& w) { w.StartCoroutine(w.Seconds(2)); }, 2},
        {"earliest of both",
         [](Waits& w) {
             w.Invoke("late", 9, [] {});
             w.StartCoroutine(w.Seconds(3));
         },
         3},
    };
    for (const Case& c : cases) {
        Fixture f;
        // Moves the clock off zero, so that a due time and a remaining time cannot be mistaken for
        // one another: a wait of 2 s is then due at about 2.1.
        f.t.Frames(6);  // 0.1 s
        const double now = f.engine().time().timePrecise();
        c.start(f.waits);
        EXPECT_FALSE(f.engine().Animating()) << c.name;
        EXPECT_DOUBLE_EQ(f.engine().NextDueTime(), now + c.seconds) << c.name;
        EXPECT_NEAR(f.engine().SecondsToNextDue(), c.seconds, 1e-6) << c.name;
        f.engine().time().timeScale = 0.5f;
        // The due time stays put in game time while the real wait stretches: 2 s at scale 0.5
        // takes 4 s.
        EXPECT_NEAR(f.engine().SecondsToNextDue(), 2 * c.seconds, 1e-6)
            << c.name << ": game time runs at half speed";
        f.engine().time().timeScale = 0;
        EXPECT_EQ(f.engine().SecondsToNextDue(), kNever) << c.name << ": paused game time never gets there";
    }
}

TEST(EngineNextDue, FrameAndConditionWaitsAreDueEveryFrameWhileTheyExist) {
    for (bool byCondition : {false, true}) {
        Fixture f;
        f.waits.StartCoroutine(byCondition ? f.waits.Until() : f.waits.Frame());
        EXPECT_TRUE(f.engine().Animating());
        EXPECT_EQ(f.engine().SecondsToNextDue(), 0);
        // Matters to the condition wait alone; the frame wait ends with the next frame in either
        // case.
        f.waits.flag = true;
        f.t.Frames(1);
        EXPECT_FALSE(f.engine().Animating()) << "the routine has ended";
        EXPECT_EQ(f.engine().NextDueTime(), kNever);
    }
}

TEST(EngineNextDue, ACallFallsDueOnTimeAndGoesWithItsOwnerOrWhenCancelled) {
    Fixture f;
    int calls = 0;
    f.waits.Invoke("once", 0.5f, [&calls] { ++calls; });
    // 29 frames of 1/60 s leave one sixtieth of the 0.5 s, and the thirtieth frame makes the call.
    f.t.Frames(29);
    EXPECT_FALSE(f.engine().Animating());
    EXPECT_NEAR(f.engine().SecondsToNextDue(), 1.0 / 60, 1e-6);
    f.t.Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.engine().NextDueTime(), kNever);

    f.waits.Invoke("cancelled", 1, [] {});
    f.waits.CancelInvoke("cancelled");
    EXPECT_EQ(f.engine().NextDueTime(), kNever);

    f.waits.Invoke("orphan", 1, [] {});
    f.waits.StartCoroutine(f.waits.Seconds(1));
    // Destroy takes effect at the end of a frame, so one has to run before the waits are gone. The
    // waits reference must not be used after that.
    f.t.scene().Destroy(f.waits.gameObject());
    f.t.Frames(1);
    EXPECT_EQ(f.engine().NextDueTime(), kNever) << "a dead owner's waits are not waited for";
}

namespace {
// The hit tests are plain functions that capture nothing, so their answers are passed through
// these globals, which a test sets before it asks.
GameObject* hitByOverlay = nullptr;
GameObject* hitByWorld = nullptr;
GameObject* Overlay(const Engine&, Vec2) { return hitByOverlay; }
GameObject* World(const Engine&, Vec2) { return hitByWorld; }
}  // namespace

TEST(EngineHitTest, AsksTheRegisteredTestsOverlayFirstAndKnowsNoHitBoxOfItsOwn) {
    TestEngine t;
    GameObject& ui = t.scene().CreateObject("ui");
    GameObject& card = t.scene().CreateObject("card");
    EXPECT_EQ(t.engine().HitTest({10, 10}), nullptr) << "no test registered: nothing to hit";

    hitByOverlay = nullptr;
    hitByWorld = &card;
    // The world test is registered first on purpose: the order of asking follows HitOrder and not
    // the order of registration.
    t.engine().SetHitTest(Engine::HitOrder::World, &World);
    t.engine().SetHitTest(Engine::HitOrder::Overlay, &Overlay);
    EXPECT_EQ(t.engine().HitTest({10, 10}), &card) << "the overlay found nothing: the world test answers";
    hitByOverlay = &ui;
    EXPECT_EQ(t.engine().HitTest({10, 10}), &ui) << "the overlay comes first";
    t.engine().SetHitTest(Engine::HitOrder::Overlay, nullptr);
    EXPECT_EQ(t.engine().HitTest({10, 10}), &card);
}

TEST(EngineFrame, LateUpdateComesOnceTheFramesCallsHaveRunAndTheFocusReachesEveryComponent) {
    TestEngine t;
    std::vector<std::string> seen;
    t.scene().CreateObject("witness").AddComponent<Witness>().seen = &seen;
    t.Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"Update", "delayed call", "LateUpdate"}));
    seen.clear();
    // No frame runs between or after these calls, so the handlers must have been called directly
    // from SetFocus.
    t.engine().SetFocus(false);
    t.engine().SetFocus(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"focus lost", "focus gained"}));
}
