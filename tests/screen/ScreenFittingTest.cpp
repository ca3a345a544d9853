/*
 * Checks how a background is scaled to the camera's view and how the view changes when the safe
 * area differs from the display. FittedScene writes the screen values first, then loads its scene
 * and runs one frame, so the tests read what the components left behind after that frame. Sizes
 * are chosen so the expected scales can be worked out by hand from the window's aspect. The last
 * test builds its own scene without a camera and reads the log instead.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "screen/AutoStretch.h"
#include "screen/NotchManager.h"
#include "support/TestEngine.h"

using test_support::TestEngine;

namespace {
// 5 by 10 units, exactly the view of a 1:2 window at orthographic size 5, so such a window gives
// scale 1. The sprite renderer is handed its address, so it has to outlive the scenes.
const engine::Sprite kBackground{"background", nullptr, {5, 10}};
constexpr engine::Rect kFullViewport{0, 0, 1, 1};

// Filled by position in the case tables: window, then display resolution, then safe area. The
// first pair decides the view's width; the other two are compared to find a cut-out.
struct Screen {
    int windowWidth, windowHeight;
    int resolutionWidth, resolutionHeight;
    float safeWidth, safeHeight;
};

// A scene with the main camera (orthographic size 5), a stretched background and the notch manager.
struct FittedScene {
    TestEngine t;
    // The screen must be set before LoadScene, since the background is fitted during the load and
    // first frame and does not follow later changes.
    explicit FittedScene(const Screen& s) {
        engine::Screen& screen = t.engine().screen();
        screen.width = s.windowWidth;
        screen.height = s.windowHeight;
        screen.currentResolution = {s.resolutionWidth, s.resolutionHeight};
        screen.safeArea = {0, 0, s.safeWidth, s.safeHeight};
        t.engine().AddScene([](engine::Scene& scene) {
            engine::GameObject& camera = scene.CreateObject("Main Camera");
            camera.tag = "MainCamera";
            camera.AddComponent<engine::Camera>().orthographicSize = 5;
            engine::GameObject& background = scene.CreateObject("Background");
            background.AddComponent<engine::SpriteRenderer>().sprite = &kBackground;
            background.AddComponent<AutoStretch>();
            scene.CreateObject("Notch").AddComponent<NotchManager>();
        });
        t.engine().LoadScene(1);
        t.Frames(1);
    }
    // Looked up by name on each call, so it also finds the new background after a test loads the
    // scene again.
    engine::Vec3 scale() { return t.scene().Find("Background")->localScale; }
    engine::Camera& camera() { return *t.engine().mainCamera(); }
};
}  // namespace

TEST(ScreenFitting, TheBackgroundFillsTheViewAndACutOutWidensItAndLowersTheCamera) {
    // The view is 10 units high, so a 600 by 1000 window shows 6 units across, and 6 / 5 gives
    // scale 1.2. A cut-out adds 0.06 to the x scale alone: 1.26.
    struct Case {
        const char* name;
        Screen screen;
        engine::Vec3 scale;
        bool cutOut;
    };
    const Case cases[] = {
        {"no cut-out", {1000, 2000, 1000, 2000, 1000, 2000}, {1, 1, 1}, false},
        {"a cut-out", {1000, 2000, 1000, 2000, 1000, 1900}, {1.06f, 1, 1}, true},
        // The view's width comes from the window; the cut-out test from the display.
        {"a window smaller than the display", {600, 1000, 1080, 1920, 1080, 1920}, {1.2f, 1, 1}, false},
        {"a window with the display's cut-out", {600, 1000, 1080, 1920, 1080, 1800}, {1.26f, 1, 1}, true},
        {"a pixel off in width", {1000, 2000, 1000, 2000, 999, 2000}, {1.06f, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FittedScene s(c.screen);
        EXPECT_FLOAT_EQ(s.scale().x, c.scale.x);
        EXPECT_FLOAT_EQ(s.scale().y, c.scale.y);
        EXPECT_EQ(s.scale().z, 1);
        // -1 has every layer bit set; the cut-out's mask lacks bits 4, 8 and 9.
        EXPECT_EQ(s.camera().cullingMask, c.cutOut ? static_cast<std::int32_t>(0xFFFFFCEFu) : -1);
        EXPECT_EQ(s.camera().rect, c.cutOut ? (engine::Rect{0, -0.05f, 1, 1}) : kFullViewport);
    }
}

TEST(ScreenFitting, ASafeAreaWithinAHundredThousandthOfAPixelIsTheFullScreen) {
    // Near 2 pixels single precision resolves far below 0.00001, so both sides of the line can be tried.
    struct Case {
        float safeWidth;
        bool cutOut;
    };
    for (Case c : {Case{2 - 0.000005f, false}, Case{2 + 0.000009f, false}, Case{2 - 0.000011f, true},
                   Case{2 + 0.00002f, true}}) {
        SCOPED_TRACE(c.safeWidth);
        // The window is square, so the view is 10 by 10 units and the x scale is 10 / 5 = 2, or
        // 2.06 with a cut-out. The safe height matches the display, leaving the width alone to
        // decide.
        FittedScene s({2, 2, 2, 2, c.safeWidth, 2});
        EXPECT_EQ(s.camera().cullingMask == -1, !c.cutOut);
        EXPECT_FLOAT_EQ(s.scale().x, c.cutOut ? 2.06f : 2) << "a view 10 units wide on a sprite 5 wide";
    }
}

TEST(ScreenFitting, EveryNewGameFitsTheScreenOfThatMoment) {
    FittedScene s({1000, 2000, 1000, 2000, 1000, 2000});
    engine::Screen& screen = s.t.engine().screen();
    screen.SetSize(500, 2000);
    screen.safeArea.height = 1900;
    EXPECT_FLOAT_EQ(s.scale().x, 1) << "nothing follows the screen within a scene";
    s.t.engine().LoadScene(1);
    s.t.Frames(1);
    // 500 / 2000 of 10 units is a view 2.5 wide; on a sprite 5 wide that is 0.5, plus 0.06 for the
    // cut-out.
    EXPECT_FLOAT_EQ(s.scale().x, 0.5f + 0.06f);
    EXPECT_EQ(s.camera().rect, (engine::Rect{0, -0.05f, 1, 1}));
}

TEST(ScreenFitting, AMissingCameraOrSpriteIsLoggedAndLeavesTheObjectAlone) {
    TestEngine t;
    t.engine().screen().safeArea.height = 100;  // a cut-out, so the notch manager looks for the camera
    t.engine().AddScene([](engine::Scene& scene) {
        scene.CreateObject("Bare").AddComponent<AutoStretch>();
        // This object has a renderer but is given no sprite, and its scale must stay at one.
        engine::GameObject& empty = scene.CreateObject("Empty");
        empty.AddComponent<engine::SpriteRenderer>();
        empty.AddComponent<AutoStretch>();
        scene.CreateObject("Notch").AddComponent<NotchManager>();
    });
    t.engine().LoadScene(1);
    t.Frames(1);
    EXPECT_TRUE(
        t.engine().log().Contains("AutoStretch on \"Bare\" needs a main camera and a sprite renderer"));
    EXPECT_TRUE(t.engine().log().Contains("NotchManager: the scene has no main camera to move"));
    EXPECT_EQ(t.scene().Find("Empty")->localScale, (engine::Vec3{1, 1, 1}));
}
