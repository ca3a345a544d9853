// The account screen reached from both places the player can be, through the scripted mode, and the
// way back to each: the sign-in screen as it waited, the game as it was left, its clock stood still.

#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

using test_support::TempDir;

TEST(AccountPaths, FromTheSignInScreenAndBackItStillSignsIn) {
    TempDir work;
    // The four dumps are the sign-in screen once settled, the account screen, the sign-in screen
    // after Back, and the game after an anonymous sign-in.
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
    // Equal messages show that coming back did not start the sign-in screen afresh, which would
    // have added to them or reset them.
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
    // Compared whole, so a new deal, a lost move or a changed clock text would show.
    for (const char* key :
         {"deck", "waste", "columns", "history", "HMoveCount", "clock", "moves", "dealCode"}) {
        EXPECT_EQ(back[key], before[key]) << key;
    }
    // The margin covers the few frames around the switch, while a counted minute would miss it by
    // far.
    EXPECT_NEAR(back["time"].get<double>(), before["time"].get<double>(), 0.05)
        << "the minute away is not counted";
    EXPECT_EQ(back["paused"], false);
    EXPECT_EQ(back["ads"]["adCounter"], before["ads"]["adCounter"])
        << "no new game, so nothing towards the ads";
    EXPECT_EQ(back["ads"]["interstitialShowing"], false);
    // Two seconds were waited; 1.9 leaves room for frame steps and still proves that the clock
    // runs.
    EXPECT_GT(run.dumps[3]["time"].get<double>(), back["time"].get<double>() + 1.9) << "and it runs on";
    EXPECT_EQ(run.dumps[4]["paused"], true) << "a paused game comes back paused";
    // The trip must give back the scale it found: 0 here, where the first trip had to leave the
    // game running.
    EXPECT_EQ(run.dumps[4]["timeScale"], 0);
}

namespace {

// On the account screen opened from the game: Bea registers and logs in; later she logs in again and
// saves another user name. Each time back to the game.
const std::string kBeaSignsInThere =
    "button OpenAccount\nframes 1\nsettle\n"
    "type usernameRegisterField Bea\ntype emailRegisterField bea@example.com\n"
    "type passwordRegisterField bea-secret-42\ntype passwordRegisterVerifyField bea-secret-42\n"
    "button RegisterButton\nsettle\n"
    "type emailLoginField bea@example.com\ntype passwordLoginField bea-secret-42\nbutton LoginButton\n"
    "settle\nwait 2.1\nbutton Back\nframes 1\n";
// Logs in again before saving, because the new name is stored for the player signed in on that
// screen.
const std::string kBeaRenamesHerself =
    "button OpenAccount\nframes 1\nsettle\n"
    "type emailLoginField bea@example.com\ntype passwordLoginField bea-secret-42\nbutton LoginButton\n"
    "settle\nwait 2.1\ntype usernameField Beatrix\nbutton SaveDataButton\nsettle\nbutton Back\nframes 1\n";
// The id g-7 is what later appears as kullaniciid in Ada's row. The picture's address is on the
// local machine, so the run depends on no outside host.
const std::string kAdaSignsIn =
    "settle\ngoogle account g-7 Ada ada@example.com http://127.0.0.1:9/ada.png\nbutton OnSignIn\nsettle\n";

// Looks for part inside the log texts of all dumps. The answers of "db get" have no log and are
// passed over.
bool Logged(const std::vector<nlohmann::json>& lines, const std::string& part) {
    for (const auto& line : lines)
        if (line.contains("log"))
            for (const auto& entry : line["log"])
                if (entry["text"].get<std::string>().find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(AccountPaths, AnEmailLoginThereMakesItsPlayerTheGamesAndTheirTimeReachesTheLeaderboard) {
    TempDir work;
    // Each "db get" adds an entry to the dumps as well: 0 is Ada signed in, 1 is the game after
    // Bea's login, 2 follows her first score, and 3 and 4 are the leaderboard before and after the
    // renaming.
    const auto run = test_support::RunProgram(work.path(), "--headless --seed 7",
                                              kAdaSignsIn + "dump\n" + kBeaSignsInThere +
                                                  "dump\nbutton setscore 83.47\nsettle\ndump\n" +
                                                  "db get userssolitare\n" + kBeaRenamesHerself +
                                                  "button setscore 80\nsettle\ndb get userssolitare\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 5u);
    const auto& ada = run.dumps[0]["signin"];
    const auto& back = run.dumps[1];
    EXPECT_EQ(back["scene"], 1);
    const auto& signin = back["signin"];
    const std::string bea = signin["user"]["uid"];
    EXPECT_NE(bea, ada["kullaniciID"]);
    // The account screen's user and the game's player id are separate values. If the game kept the
    // old one, Bea's time would go under Ada's id.
    EXPECT_EQ(signin["kullaniciID"], bea) << "the game follows the player signed in there";
    EXPECT_EQ(signin["kullaniciadi"], "Bea");
    EXPECT_EQ(signin["kullaniciIDnormal"], "") << "an e-mail account has no Google id";
    EXPECT_EQ(signin["kullanicifoto"], "") << "nor Ada's picture";

    EXPECT_FALSE(Logged(run.dumps, "Permission denied"));
    const auto& board = run.dumps[3]["value"];
    // An ASSERT, because operator[] on a constant JSON object needs the key to exist and the lines
    // below look up Bea's row.
    ASSERT_EQ(board.size(), 1u) << "nothing under Ada's id";
    EXPECT_EQ(board[bea]["kullaniciadi"], "Bea");
    EXPECT_EQ(board[bea]["kullaniciid"], "");
    EXPECT_EQ(board[bea]["kullanicifoto"], "");
    // 83.47 has no exact binary form, so it is compared as a float; the 80 below is exact.
    EXPECT_FLOAT_EQ(board[bea]["kullanicizaman"].get<float>(), 83.47f);
    EXPECT_EQ(run.dumps[4]["value"][bea]["kullaniciadi"], "Beatrix") << "the name she saved there";
    // The second score replaces the first under the same id, together with the new name.
    EXPECT_EQ(run.dumps[4]["value"][bea]["kullanicizaman"], 80);
}

TEST(AccountPaths, APlayerWhoLeftTheGameThereKeepsTheirTimeUntilTheySignInAgain) {
    TempDir work;
    // Ada signs out on the account screen and wins; then Bea takes the game over and wins; then Ada
    // comes back through the sign-in screen.
    const auto run = test_support::RunProgram(
        work.path(), "--headless --seed 7",
        kAdaSignsIn + "dump\nbutton OpenAccount\nframes 1\nsettle\nbutton SignOutButton\nbutton Back\n" +
            "frames 1\nbutton setscore 83.47\nsettle\ndump\ndb get userssolitare\n" + kBeaSignsInThere +
            "button setscore 95\nsettle\ndump\nbutton HesabiKapat\nframes 1\n" + kAdaSignsIn +
            "frames 1\ndump\ndb get userssolitare\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 6u);
    const std::string ada = run.dumps[0]["signin"]["kullaniciID"];
    // 83.47 seconds is 1 minute, 23 seconds and 470 milliseconds, hence 01:23:470.
    EXPECT_EQ(run.dumps[1]["signin"]["messages"].back(),
              "Signed out: the best time 01:23:470 is kept and will be uploaded when Ada signs in again");
    EXPECT_EQ(run.dumps[2]["value"], nullptr) << "nobody to write it for";

    const std::string bea = run.dumps[3]["signin"]["kullaniciID"];
    EXPECT_NE(bea, ada);
    // Neither Bea's upload nor Ada's late one may be refused, so each has to wait until its own
    // player is signed in.
    EXPECT_FALSE(Logged(run.dumps, "Permission denied"));

    EXPECT_EQ(run.dumps[4]["scene"], 1);
    EXPECT_EQ(run.dumps[4]["signin"]["kullaniciID"], ada);
    const auto& board = run.dumps[5]["value"];
    EXPECT_EQ(board.size(), 2u);
    // The kept time has to outlast Bea's whole session. Her row holds her own 95 although 83.47 is
    // the better time, so the waiting time was not credited to her.
    EXPECT_FLOAT_EQ(board[ada]["kullanicizaman"].get<float>(), 83.47f) << "Ada's kept time, under her id";
    EXPECT_EQ(board[ada]["kullaniciid"], "g-7");
    EXPECT_EQ(board[bea]["kullanicizaman"], 95);
    EXPECT_EQ(board[bea]["kullaniciadi"], "Bea");
}

TEST(AccountPaths, EscapeThereGoesBackAsItsBackDoesOnceNoFieldHasTheKeyboard) {
    struct Case {
        const char* from;
        const char* options;
        const char* open;  // reaches the account screen
        int back;          // the scene Escape returns to
    };
    // The third case starts on the account screen itself, with no scene to return to, and Escape
    // then leads to the sign-in screen, scene 0.
    const Case cases[] = {
        {"the game", "--headless --seed 7 --scene 1",
         "wait 2\ntap DeckButton\nwait 1\nbutton OpenAccount\nframes 1\nsettle\n", 1},
        {"the sign-in screen", "--headless --seed 7", "settle\nbutton EmailSignIn\nsettle\n", 0},
        {"the command line", "--headless --seed 7 --scene 2", "settle\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        TempDir work;
        // Each Escape has its own dump: the first only takes the keyboard from the field, the
        // second leaves the screen, and the third goes to the scene returned to.
        const auto run = test_support::RunProgram(
            work.path(), c.options,
            std::string(c.open) +
                "type emailLoginField ada\nkey Escape\nframes 2\ndump\nkey Escape\nframes 2\ndump\n"
                "key Escape\nframes 1\ndump\n");
        ASSERT_EQ(run.status, 0) << "Escape quit nothing";
        ASSERT_EQ(run.dumps.size(), 3u);
        EXPECT_EQ(run.dumps[0]["scene"], 2) << "the field took the first Escape";
        EXPECT_EQ(run.dumps[1]["scene"], c.back);
        // What follows concerns the game; the sign-in screen has no moves to compare, and its own
        // Escape is not checked here.
        if (c.back != 1) continue;
        // The single draw made before leaving is still counted, so this is the same game and not a
        // new deal.
        EXPECT_EQ(run.dumps[1]["HMoveCount"], 1) << "the game as it was left";
        // The Escape that left the account screen must not also count as the game's own, which
        // asks to quit.
        EXPECT_EQ(run.dumps[1]["quitAsked"], false);
        EXPECT_EQ(run.dumps[2]["quitAsked"], true) << "the game's own Escape is back";
    }
}
