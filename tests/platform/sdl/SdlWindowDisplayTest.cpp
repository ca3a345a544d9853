// Tests that open a real window on an X display (run them under Xvfb in CI):
//   cmake -DSOLITAIRE_DISPLAY_TESTS=ON ... && DISPLAY=:99 ctest -R SdlWindowDisplay
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "support/Pictures.h"
#include "support/TestEngine.h"

using namespace engine;
using test_support::SolidImage;
using test_support::TestEngine;

namespace {
class SdlWindowDisplay : public ::testing::Test {
  protected:
    // A skip in SetUp returns at once and keeps the test's body from running. Without the build
    // option the display variable is not even looked at.
    void SetUp() override {
#ifndef SOLITAIRE_DISPLAY_TESTS
        GTEST_SKIP()
            << "display tests are off: configure with -DSOLITAIRE_DISPLAY_TESTS=ON and run with an X display";
#endif
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY is not set: no X display to open a window on";
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
};

// Ends the window's Run from inside the game once the level has lasted the given seconds.
struct QuitAfter : Behaviour<QuitAfter> {
    float seconds = 0;
    void FixedUpdate() override {
        if (time().timeSinceLevelLoad() >= seconds) engine().Quit();
    }
};
}  // namespace

TEST_F(SdlWindowDisplay, OpensAVisibleWindowThatMapsThePointerAndRunsUntilQuit) {
    TestEngine t;
    static Sprite red{"red", t.engine().resources().AddImage(SolidImage(4, 4, {255, 0, 0, 255})), {2, 2}};
    t.scene().CreateObject("red").AddComponent<SpriteRenderer>().sprite = &red;
    t.scene().CreateObject("quit").AddComponent<QuitAfter>().seconds = 0.5f;
    WindowOptions options;
    options.sound = false;
    auto window = SdlWindow::Open(t.engine(), options);
    ASSERT_TRUE(window);
    // The default 540x960 window shows the 1000x1000 screen as 540x540 between bars above and below.
    Letterbox view = window->InputView();
    // The smaller of 540/1000 and 960/1000 is the scale. The picture is then 540 high, which
    // leaves (960 - 540) / 2 = 210 above it.
    EXPECT_FLOAT_EQ(view.scale, 0.54f);
    EXPECT_FLOAT_EQ(view.offsetY, 210);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    // The middle of the window: 270 / 0.54 = 500 across, and (480 - 210) / 0.54 = 500 down from
    // the top, which is also 500 up from the bottom.
    press.button.x = 270;
    press.button.y = 480;
    SDL_PushEvent(&press);
    window->Step(1.0 / 60);
    EXPECT_TRUE(t.engine().pointer().GetButton());
    EXPECT_NEAR(t.engine().pointer().position().x, 500, 1);
    EXPECT_NEAR(t.engine().pointer().position().y, 500, 2);

    // Returns only after the half second has passed and the component has asked to quit.
    window->Run();
    EXPECT_TRUE(t.engine().QuitRequested());
    EXPECT_GE(t.engine().time().timeSinceLevelLoad(), 0.5f);
}
