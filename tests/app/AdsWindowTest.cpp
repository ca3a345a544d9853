// Ads and screen fitting in a real (virtual) window: the banner strip after its staged showing, an
// interstitial that its close control dismisses, and the cut-out inset with its black band.

#include <gtest/gtest.h>

#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

using test_support::Rgba;
using test_support::Screenshot;

namespace {
struct WindowRun {
    test_support::ProgramRun run;
    Screenshot shot;
};

WindowRun RunWindow(const test_support::TempDir& work, const std::string& options,
                    const std::string& script) {
    const auto file = work.path() / "shot.png";
    WindowRun result;
    result.run = test_support::RunProgram(
        work.path(), "--scene 1 --seed 7 --screenshot '" + file.string() + "' " + options, script);
    result.shot = Screenshot::Load(file);
    return result;
}

bool Light(Rgba c) { return c.r > 200 && c.g > 200 && c.b > 190; }
bool Dark(Rgba c) { return c.r < 50 && c.g < 50 && c.b < 60; }
bool Black(Rgba c) { return c.r == 0 && c.g == 0 && c.b == 0; }

// Four new games from the menu: the fourth asks for the interstitial.
constexpr const char* kFourNewGames =
    "wait 3\nbutton ResetScene\nwait 0.2\nbutton ResetScene\nwait 0.2\n"
    "button ResetScene\nwait 0.2\nbutton ResetScene\nwait 1\n";
}  // namespace

TEST(AdsWindow, TheBannerStripShowsAlongTheBottomOnceItsFirstLoadIsIn) {
    if (const char* reason = test_support::NoDisplayReason()) GTEST_SKIP() << reason;
    test_support::TempDir work;
    auto r = RunWindow(work, "", "wait 4\ndump\n");
    ASSERT_EQ(r.run.status, 0);
    ASSERT_TRUE(r.shot);
    EXPECT_TRUE(r.run.dumps.at(0)["ads"]["bannerShown"].get<bool>());
    EXPECT_TRUE(Light(r.shot.At(60, 60))) << r.shot.At(60, 60) << ": the banner strip";
    EXPECT_FALSE(Light(r.shot.At(60, 600))) << "the table above it";
}

TEST(AdsWindow, AnInterstitialCoversTheGameUntilItsCloseControlDismissesIt) {
    if (const char* reason = test_support::NoDisplayReason()) GTEST_SKIP() << reason;
    test_support::TempDir shownDir, closedDir;
    auto shown = RunWindow(shownDir, "", std::string(kFourNewGames) + "dump\n");
    ASSERT_EQ(shown.run.status, 0);
    ASSERT_TRUE(shown.shot);
    EXPECT_TRUE(shown.run.dumps.at(0)["ads"]["interstitialShowing"].get<bool>());
    EXPECT_TRUE(Dark(shown.shot.At(540, 700))) << shown.shot.At(540, 700) << ": the interstitial's backdrop";

    auto closed = RunWindow(
        closedDir, "", std::string(kFourNewGames) + "wait 3.5\ntap AdPlaceholderClose\nwait 0.5\ndump\n");
    ASSERT_EQ(closed.run.status, 0);
    ASSERT_TRUE(closed.shot);
    EXPECT_FALSE(closed.run.dumps.at(0)["ads"]["interstitialShowing"].get<bool>());
    EXPECT_EQ(closed.run.dumps.at(0)["timeScale"], 1.0) << "the game runs again";
    const Rgba felt = closed.shot.At(540, 700);
    EXPECT_GT(felt.g, 90) << felt << ": the table again";
}

TEST(AdsWindow, ASafeAreaBelowTheTopMovesThePictureDownAndDrawsTheCutOutBand) {
    if (const char* reason = test_support::NoDisplayReason()) GTEST_SKIP() << reason;
    test_support::TempDir plainDir, notchDir;
    auto plain = RunWindow(plainDir, "", "wait 2.5\ndump\n");
    auto notch = RunWindow(notchDir, "--safe-area 0,0,1080,1824", "wait 2.5\ndump\n");
    ASSERT_EQ(notch.run.status, 0);
    ASSERT_TRUE(plain.shot);
    ASSERT_TRUE(notch.shot);
    EXPECT_FLOAT_EQ(notch.run.dumps.at(0)["screen"]["viewport"][1].get<float>(), -0.05f);
    EXPECT_TRUE(Black(notch.shot.At(540, 1900))) << "the band the cut-out covers";
    EXPECT_FALSE(Black(plain.shot.At(540, 1900)));
    // The stock's top edge lies 5% of the screen (96 px) lower than without the cut-out; looked for
    // right of the clock's digits, which lie over the stock's left part.
    auto stockTop = [](const Screenshot& s) {
        for (int y = 1800; y > 1300; --y)
            if (Light(s.At(150, static_cast<float>(y)))) return y;
        return -1;
    };
    const int plainTop = stockTop(plain.shot), notchTop = stockTop(notch.shot);
    ASSERT_GT(plainTop, 0);
    EXPECT_NEAR(plainTop - notchTop, 96, 3);
}
