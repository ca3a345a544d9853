// A scene opened over another keeps that one aside, frozen, and brings it back as it left.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/KeyboardTarget.h"
#include "platform/tween/Tween.h"
#include "support/TestEngine.h"

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using test_support::TestEngine;

namespace {

// Counts what runs of it: frames, fixed steps, the steps of a routine that waits a second between
// them, a delayed call, and the keys it takes as the scene's shortcut target.
class Busy : public engine::Behaviour<Busy>, public engine::KeyboardTarget {
  public:
    int updates = 0, ticks = 0, called = 0, keys = 0;
    void Start() override {
        StartCoroutine(Tick());
        Invoke("call", 3, [this] { ++called; });
        engine().keyboard().SetShortcutTarget(*this);
    }
    void Update() override { ++updates; }
    void OnTextInput(std::string_view) override {}
    void OnKeyPress(const engine::KeyPress&) override { ++keys; }
    void OnFocusChanged(bool) override {}

  private:
    // The loop has no end of its own; the routine stops only when its component goes, which lets a
    // later test count the routines left over.
    engine::Routine Tick() {
        for (;;) {
            co_await engine::WaitForSeconds{1};
            ++ticks;
        }
    }
};

// The scene given to the engine's constructor gets index 0 and the one added in the body index 1;
// the tests open and load them by these numbers.
struct TwoScenes {
    TestEngine t{[](Scene& s) { s.CreateObject("game").AddComponent<Busy>(); }};
    TwoScenes() {
        t.engine().AddScene([](Scene& s) { s.CreateObject("account"); });
    }
};

}  // namespace

TEST(SceneAside, TheSceneLeftWaitsFrozenAndComesBackAsItWas) {
    TwoScenes s;
    TestEngine& t = s.t;
    t.Seconds(1.2);
    Busy& busy = *t.scene().FindObjectOfType<Busy>();
    GameObject& moving = t.scene().CreateObject("moving");
    t.engine().tween().MoveLocal(moving, {10, 0, 0}, 1);
    t.Frames(18);  // 1.5 s into the scene, a tick behind it, the tween 0.3 of its way
    const float clock = t.engine().time().timeSinceLevelLoad();
    const float x = moving.localPosition.x;
    const int updates = busy.updates, ticks = busy.ticks;
    // Set before leaving, so that the test can see the scale become 1 in the scene on top and go
    // back to 0 on return.
    t.engine().time().timeScale = 0;  // paused as the player left it
    GameObject& kept = t.scene().CreateObject("kept");
    t.scene().DontDestroyOnLoad(kept);
    // A Ref turns empty when its object dies, so it can tell a scene set aside from one destroyed,
    // which a plain pointer could not.
    const Ref<GameObject> game(t.scene().Find("game"));

    t.engine().OpenSceneOver(1);
    ASSERT_TRUE(t.engine().HasSceneAside());
    EXPECT_EQ(t.scene().buildIndex(), 1);
    EXPECT_NE(t.scene().Find("account"), nullptr);
    EXPECT_EQ(t.scene().Find("game"), nullptr) << "the scene aside is not found, hit or drawn";
    EXPECT_EQ(t.scene().Find("kept"), &kept) << "the kept objects go along";
    EXPECT_EQ(t.engine().time().timeScale, 1) << "the screen over it runs";
    // Nothing in the account scene takes shortcuts, so this key would show in the busy component's
    // count if that were still the target.
    t.engine().keyboard().PressKey(engine::Key::Enter);
    // Longer than anything pending in the scene aside: its next tick, the rest of the tween and
    // the delayed call would all have come due.
    t.Seconds(10);
    ASSERT_TRUE(game) << "nothing of the scene aside dies";
    EXPECT_EQ(busy.updates, updates);
    EXPECT_EQ(busy.ticks, ticks);
    EXPECT_EQ(busy.called, 0);
    EXPECT_EQ(busy.keys, 0) << "its shortcuts wait with it";
    EXPECT_EQ(moving.localPosition.x, x);
    EXPECT_EQ(t.engine().tween().Count(), 0u) << "a frozen tween keeps no frame running";

    t.engine().ReturnToSceneAside();
    EXPECT_FALSE(t.engine().HasSceneAside());
    EXPECT_EQ(t.scene().Find("game"), game.Get());
    EXPECT_EQ(t.scene().Find("account"), nullptr);
    EXPECT_EQ(t.scene().Find("kept"), &kept);
    EXPECT_FLOAT_EQ(t.engine().time().timeSinceLevelLoad(), clock) << "the time away is not on its clock";
    EXPECT_EQ(t.engine().time().timeScale, 0) << "paused as it was left";
    // The scene came back paused, so its clock has to be started again before anything can move.
    t.engine().time().timeScale = 1;
    // 15 frames are 0.25 s, and a tween of 10 units in one second moves 2.5 units in that time.
    // The scene's clock goes from 1.5 to about 1.75 s, still short of the second tick at 2 s.
    t.Frames(15);
    EXPECT_NEAR(moving.localPosition.x, x + 2.5f, 0.01f) << "the tween goes on from where it stood";
    EXPECT_EQ(busy.ticks, ticks) << "the wait of a second goes on from where it stood";
    // The clock reaches about 2.25 s: past the second tick, but before the call due at 3 s.
    t.Seconds(0.5);
    EXPECT_EQ(busy.ticks, ticks + 1);
    EXPECT_EQ(busy.called, 0);
    // Now about 3.25 s, so the call has run.
    t.Seconds(1);
    EXPECT_EQ(busy.called, 1) << "the delayed call falls due 3 s of its own time after it was asked";
    t.engine().keyboard().PressKey(engine::Key::Enter);
    t.Frames(1);
    EXPECT_EQ(busy.keys, 1) << "its shortcut target is back";
}

TEST(SceneAside, APlainLoadEndsTheSceneAsideAndReturningWithoutOneDoesNothing) {
    TwoScenes s;
    TestEngine& t = s.t;
    t.engine().ReturnToSceneAside();
    EXPECT_EQ(t.scene().buildIndex(), 0);
    const Ref<GameObject> game(t.scene().Find("game"));
    t.engine().OpenSceneOver(1);
    // Both the scene on top and the one aside end here, and the reference to the old game object
    // turns empty although the fresh scene has an object of the same name.
    t.engine().LoadScene(0);
    EXPECT_FALSE(t.engine().HasSceneAside());
    EXPECT_FALSE(game) << "the scene aside ended with the load";
    EXPECT_NE(t.scene().Find("game"), nullptr) << "a fresh one";
    // Time enough for a leftover routine to show itself; one that had survived would make the
    // count 2.
    t.Seconds(2);
    EXPECT_EQ(t.engine().routines().Count(), 1u) << "only the fresh scene's routine is left";
}

namespace {
// Writes down the name of its object when it hears the return.
struct Hears : engine::Behaviour<Hears> {
    std::vector<std::string>* heard = nullptr;
    void OnSceneReturned() override { heard->push_back(gameObject().name); }
};
}  // namespace

TEST(SceneAside, TheSceneThatComesBackAndTheKeptObjectsHearItOnce) {
    static std::vector<std::string> heard;
    // A static list keeps its entries when the test is repeated in the same process, so it starts
    // by being emptied.
    heard.clear();
    auto listener = [](Scene& s, const char* name) {
        s.CreateObject(name).AddComponent<Hears>().heard = &heard;
    };
    // The scene builders hold listener by reference and run again on scene loads, so it is
    // declared before the engine and outlives it.
    TestEngine t{[&](Scene& s) { listener(s, "game"); }};
    t.engine().AddScene([&](Scene& s) { listener(s, "account"); });
    GameObject& kept = t.scene().CreateObject("kept");
    kept.AddComponent<Hears>().heard = &heard;
    t.scene().DontDestroyOnLoad(kept);
    t.Frames(1);

    t.engine().OpenSceneOver(1);
    t.Frames(1);
    EXPECT_TRUE(heard.empty()) << "opening a scene over another is no return";
    t.engine().ReturnToSceneAside();
    t.Frames(2);
    // The test sets no order between the two listeners, so the names are sorted before comparing.
    // The account listener is absent because its scene has ended, and a second notice in the two
    // frames would add a third name.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"game", "kept"}));
}
