// The game's top bar on screens of many sizes and densities: touch areas of 48 dp at least, nothing
// overlapping or outside the safe area, every control reachable (through "More" when the bar has no
// room), and each control's name shown on a hover or a long press.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/UIButtons.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tooltip.h"
#include "scenes/GameScene.h"
#include "support/GameSceneEngine.h"

using engine::Rect;
using engine::Vec2;
using test_support::GameSceneEngine;

namespace {

// Scene object names, looked up with Find. An operation folded into the list has a second object
// for its label, under the same name with "Name" added, such as "SesEfektiName", so a rename in
// the scene has to be made here too.
const std::vector<std::string> kOperations{"ResetScene",   "MyUndoThingy", "Redo",          "Pause",
                                           "UltimateUndo", "SesEfekti",    "OtomatikBitir", "LoadLeaderboard",
                                           "Statistics",   "Settings",     "OpenAccount",   "HesabiKapat",
                                           "myQuit"};

struct Screen {
    int width, height;
    float dpi;
    // Only a width above zero counts as given, so a cut-out must state its full rectangle, not
    // just the inset: {0, 68, 828, 1636} leaves out 68 pixels at the start and 88 at the end of a
    // height of 1792.
    Rect safe;  // zero: the whole screen
};

// Phones upright from small to large, at their real densities, some with a cut-out, and a desktop
// window told it is a low-density screen.
const Screen kScreens[] = {
    {720, 1280, 320, {}},  {1080, 1920, 420, {}},
    {1080, 1920, 480, {}}, {1080, 2340, 440, {0, 0, 1080, 2220}},
    {1440, 3040, 560, {}}, {1440, 3200, 515, {0, 0, 1440, 3080}},
    {540, 960, 240, {}},   {1080, 1920, 160, {}},
    {1080, 1920, 0, {}},   {828, 1792, 326, {0, 68, 828, 1636}},
};

Rect ScreenRect(const engine::GameObject& o) { return o.GetComponent<engine::RectTransform>()->ScreenRect(); }
Vec2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
// The rectangles must cross by more than e on both axes. With a from x = 0 to 100 and b starting
// at 100, the test 100 + 0.01 < 100 fails, so they count as apart.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr float e = 0.01f;  // neighbours may touch
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height &&
           b.y + e < a.y + a.height;
}
// The slack here goes outward, so an edge that rounding puts a hair past the area still counts as
// inside.
bool Inside(const Rect& r, const Rect& area) {
    constexpr float e = 0.01f;
    return r.x >= area.x - e && r.y >= area.y - e && r.x + r.width <= area.x + area.width + e &&
           r.y + r.height <= area.y + area.height + e;
}

// Press and release each get a frame of their own, so the scene handles them as two steps. The
// whole tap is far shorter than the hold that brings up a name.
void Tap(GameSceneEngine& game, Vec2 at) {
    game.engine().pointer().Press(at);
    game.Frames(1);
    game.engine().pointer().Release(at);
    game.Frames(1);
}

// One running game on one screen. Each instance owns its engine, so sizes, preferences and open
// lists are not carried from one screen to the next through this object.
struct OnScreen {
    GameSceneEngine game;
    explicit OnScreen(const Screen& s) {
        // Size, density and safe area are set before the scene loads, so the bar is laid out for
        // this screen from the start. The deal comes last because it needs the loaded scene.
        engine::Screen& screen = game.engine().screen();
        screen.SetSize(s.width, s.height);
        screen.dpi = s.dpi;
        if (s.safe.width > 0) screen.safeArea = s.safe;
        game.engine().LoadScene(GameScene::kBuildIndex);
        game.StartAndDeal();
    }
    // 48 dp in pixels, where one dp is one pixel at 160 dpi: 420 dpi gives 48 * 420 / 160 = 126. A
    // screen that reports 0 dpi is taken as 160, which gives 48. The 0.01 taken off absorbs float
    // rounding.
    float MinTouchPixels() {
        const float dpi = game.engine().screen().dpi;
        return 48 * (dpi > 0 ? dpi : 160) / 160 - 0.01f;
    }
    // Null means that no such object is in the scene now, and the tests read that as "not on the
    // bar" or "list closed". Callers that dereference the result rely on the object being there.
    engine::GameObject* Shown(const std::string& name) { return game.scene().Find(name); }
    const engine::GameObject* tooltip() { return game.scene().Find("TooltipLabel"); }
    // With no tooltip up this gives an empty string, so a comparison with a name fails as a normal
    // expectation instead of dereferencing null.
    std::string TooltipText() {
        const auto* label = tooltip();
        return label ? game.scene().Find("TooltipText")->GetComponent<engine::Text>()->text : "";
    }
};

std::string Describe(const Screen& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " at " + std::to_string(s.dpi) + " dpi";
}

}  // namespace

TEST(MenuBar, OnEveryScreenEachControlIsLargeEnoughApartFromTheOthersAndReachable) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(Describe(s));
        OnScreen on(s);
        GameSceneEngine& game = on.game;
        const Rect safe = game.engine().screen().SafeRect();
        const Rect bar = ScreenRect(*on.Shown("MenuBar"));
        EXPECT_TRUE(Inside(bar, safe));
        EXPECT_GE(bar.height, on.MinTouchPixels());

        // The bar: its labels and the controls on it, side by side.
        std::vector<const engine::GameObject*> onBar{on.Shown("zamantext"), on.Shown("harakettext")};
        // Filled while the list is still closed, so an operation that Find misses now is one the
        // bar had no room for.
        std::vector<std::string> inList;
        for (const std::string& name : kOperations) {
            if (const engine::GameObject* o = on.Shown(name))
                onBar.push_back(o);
            else
                inList.push_back(name);
        }
        engine::GameObject* more = on.Shown("More");
        EXPECT_EQ(more != nullptr, !inList.empty())
            << "a More control exactly when the bar has no room for all";
        // More joins after the split, so it goes through the same size, overlap and hit checks as
        // the operations.
        if (more) onBar.push_back(more);
        for (std::size_t i = 0; i < onBar.size(); ++i) {
            const Rect r = ScreenRect(*onBar[i]);
            EXPECT_TRUE(Inside(r, bar)) << onBar[i]->name;
            // Comparing only with earlier entries covers each pair once.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(Overlap(r, ScreenRect(*onBar[j]))) << onBar[i]->name << " " << onBar[j]->name;
            if (i < 2) continue;  // the labels take no presses
            EXPECT_GE(r.width, on.MinTouchPixels()) << onBar[i]->name;
            EXPECT_GE(r.height, on.MinTouchPixels()) << onBar[i]->name;
            // Being the object hit at its own centre shows that nothing lies over the control and
            // takes its presses.
            EXPECT_EQ(game.engine().HitTest(Centre(r)), onBar[i]) << onBar[i]->name;
        }

        // The list: every control the bar has no room for, in a row of its own, each pressable.
        if (!more) continue;
        for (const std::string& name : inList) {
            // More toggles the list, so it must be closed at this point. The tap beside the list
            // at the end of each pass sees to that for the next one.
            Tap(game, Centre(ScreenRect(*more)));
            ASSERT_NE(on.Shown("MoreList"), nullptr) << "More opens the list";
            const Rect list = ScreenRect(*on.Shown("MoreList"));
            EXPECT_TRUE(Inside(list, safe));
            EXPECT_FALSE(Overlap(list, bar));
            engine::GameObject* control = on.Shown(name);
            ASSERT_NE(control, nullptr) << name;
            const Rect r = ScreenRect(*control), label = ScreenRect(*on.Shown(name + "Name"));
            EXPECT_TRUE(Inside(r, list)) << name;
            EXPECT_TRUE(Inside(label, list)) << name;
            EXPECT_GE(r.width, on.MinTouchPixels()) << name;
            EXPECT_GE(r.height, on.MinTouchPixels()) << name;
            EXPECT_GE(label.height, on.MinTouchPixels()) << name;
            for (const std::string& other : inList)
                if (other != name) {
                    EXPECT_FALSE(Overlap(r, ScreenRect(*on.Shown(other)))) << name << " " << other;
                }
            EXPECT_EQ(game.engine().HitTest(Centre(r)), control) << name;
            EXPECT_EQ(game.engine().HitTest(Centre(label)), on.Shown(name + "Name")) << name;
            // A twentieth of the width in and halfway down: (54, 960) on a full 1080 by 1920
            // screen. The list must leave this point free, or the tap would land on it.
            Tap(game, {safe.x + safe.width * 0.05f, safe.y + safe.height / 2});  // beside the list
            // Checked before the lookup below, since a missing list proves nothing if the tap has
            // led to another scene.
            ASSERT_EQ(game.scene().buildIndex(), GameScene::kBuildIndex);
            EXPECT_EQ(on.Shown("MoreList"), nullptr) << "a press beside the list closes it";
        }
    }
}

TEST(MenuBar, EachControlInTheMoreListRunsItsOperationAndClosesTheList) {
    OnScreen on(kScreens[1]);
    GameSceneEngine& game = on.game;
    ASSERT_EQ(on.Shown("SesEfekti"), nullptr) << "this screen folds the sound switch into the list";
    // The control and its label must both work as the button, so each is pressed in turn.
    for (const std::string press : {"SesEfekti", "SesEfektiName"}) {
        SCOPED_TRACE(press);
        // Read again on each pass, because the first press has already switched the sound. Only
        // the change is checked, so the starting value does not matter.
        const int before = game.engine().prefs().GetInt(UIButtons::kSoundKey);
        Tap(game, Centre(ScreenRect(*on.Shown("More"))));
        Tap(game, Centre(ScreenRect(*on.Shown(press))));
        EXPECT_NE(game.engine().prefs().GetInt(UIButtons::kSoundKey), before) << "the sound switched";
        EXPECT_EQ(on.Shown("MoreList"), nullptr);
    }
    Tap(game, Centre(ScreenRect(*on.Shown("More"))));
    Tap(game, Centre(ScreenRect(*on.Shown("More"))));
    EXPECT_EQ(on.Shown("MoreList"), nullptr) << "More again closes the list";
}

TEST(MenuBar, AHoverOrALongPressShowsTheControlsNameBesideItAndALongPressDoesNotPressIt) {
    OnScreen on(kScreens[1]);
    GameSceneEngine& game = on.game;
    engine::Pointer& pointer = game.engine().pointer();
    const struct {
        const char* control;
        const char* name;
    } cases[] = {{"ResetScene", "New game"},
                 {"MyUndoThingy", "Undo"},
                 {"Redo", "Redo"},
                 {"Pause", "Pause"},
                 {"More", "More"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        const Rect r = ScreenRect(*on.Shown(c.control));
        // A move with no press is a hover. The pointer goes straight from one control to the next,
        // so the name must also follow it without a gap between.
        pointer.Move(Centre(r));
        game.Frames(1);
        ASSERT_NE(on.tooltip(), nullptr) << "a hover shows the name at once";
        EXPECT_EQ(on.TooltipText(), c.name);
        const Rect label = ScreenRect(*on.tooltip());
        EXPECT_FALSE(Overlap(label, r)) << "beside the control, not over it";
        EXPECT_TRUE(Inside(label, game.engine().screen().SafeRect()));
    }
    // Leaving the bar clears the last hover, so a name seen after the press below can come only
    // from holding.
    pointer.Move({540, 900});  // over the table
    game.Frames(1);
    EXPECT_EQ(on.tooltip(), nullptr);

    const Vec2 pause = Centre(ScreenRect(*on.Shown("Pause")));
    pointer.Press(pause);
    // Frames run at sixty a second, so this is a third of a second. The name must appear somewhere
    // between 20 and 40 frames of holding.
    game.Frames(20);
    EXPECT_EQ(on.tooltip(), nullptr) << "a tap is not a question";
    game.Frames(20);  // two thirds of a second held
    ASSERT_NE(on.tooltip(), nullptr);
    EXPECT_EQ(on.TooltipText(), "Pause");
    pointer.Release(pause);
    game.Frames(1);
    EXPECT_FALSE(game.menu().paused) << "the long press only asked for the name";
    EXPECT_EQ(on.tooltip(), nullptr) << "gone with the finger";
    Tap(game, pause);
    EXPECT_TRUE(game.menu().paused) << "the next tap presses it";
    EXPECT_EQ(on.tooltip(), nullptr) << "and a tap shows no name, the finger leaves no hover behind";

    // In the list, the controls carry their names too.
    Tap(game, Centre(ScreenRect(*on.Shown("More"))));
    // The game is still paused from the tap above, so this also shows that the list opens and
    // gives names during a pause.
    pointer.Move(Centre(ScreenRect(*on.Shown("myQuit"))));
    game.Frames(1);
    EXPECT_EQ(on.TooltipText(), "Quit");
}
