// The account screen reached from both places the player can be, through the scripted mode, and the
// way back to each: the sign-in screen as it waited, the game as it was left, its clock stood still.

#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

using test_support::TempDir;

TEST(AccountPaths, FromTheSignInScreenAndBackItStillSignsIn) {
    TempDir work;
    const auto run =
        test_support::RunProgram(work.path(), "--headless --seed 7",
                                 "settle\ndump\nbutton EmailSignIn\nsettle\ndump\nbutton Back\n"
                                 "frames 1\ndump\nbutton AnonymousSignIn\nsettle\nframes 1\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(run.dumps[0]["scene"], 0);
    EXPECT_EQ(run.dumps[1]["scene"], 2);
    EXPECT_EQ(run.dumps[1]["account"]["dependencyStatus"], "Available") << "the account screen works";
    EXPECT_EQ(run.dumps[2]["scene"], 0);
    EXPECT_EQ(run.dumps[2]["signin"]["loadingPanel"], run.dumps[0]["signin"]["loadingPanel"]);
    EXPECT_EQ(run.dumps[2]["signin"]["messages"], run.dumps[0]["signin"]["messages"])
        << "the same sign-in component, which checked only once";
    EXPECT_EQ(run.dumps[3]["scene"], 1) << "its controls still sign in";
}

TEST(AccountPaths, FromTheGameAndBackTheTableAndTheClockAreAsTheyWereLeft) {
    TempDir work;
    // Three draws and three seconds into the game, then a minute on the account screen.
    const auto run = test_support::RunProgram(
        work.path(), "--headless --seed 7 --scene 1",
        "wait 2\ntap DeckButton\ntap DeckButton\ntap DeckButton\nwait 3\ndump\nbutton OpenAccount\n"
        "frames 1\nsettle\nwait 60\ndump\nbutton Back\nframes 1\ndump\nwait 2\ndump\nbutton Pause\n"
        "button OpenAccount\nframes 1\nwait 5\nbutton Back\nframes 1\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 5u);
    const auto& before = run.dumps[0];
    const auto& away = run.dumps[1];
    const auto& back = run.dumps[2];
    EXPECT_EQ(away["scene"], 2);
    EXPECT_TRUE(away.contains("account"));
    EXPECT_EQ(back["scene"], 1);
    for (const char* key :
         {"deck", "waste", "columns", "history", "HMoveCount", "clock", "moves", "dealCode"}) {
        EXPECT_EQ(back[key], before[key]) << key;
    }
    EXPECT_NEAR(back["time"].get<double>(), before["time"].get<double>(), 0.05)
        << "the minute away is not counted";
    EXPECT_EQ(back["paused"], false);
    EXPECT_EQ(back["ads"]["adCounter"], before["ads"]["adCounter"])
        << "no new game, so nothing towards the ads";
    EXPECT_EQ(back["ads"]["interstitialShowing"], false);
    EXPECT_GT(run.dumps[3]["time"].get<double>(), back["time"].get<double>() + 1.9) << "and it runs on";
    EXPECT_EQ(run.dumps[4]["paused"], true) << "a paused game comes back paused";
    EXPECT_EQ(run.dumps[4]["timeScale"], 0);
}
