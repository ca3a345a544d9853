#include <gtest/gtest.h>

#include <string>

#include "stats/StatsKeeper.h"
#include "support/LaidOutTable.h"
#include "support/TempDir.h"

namespace {

using test_support::LaidOutTable;

using test_support::OneMoveFromAWin;

struct Series : LaidOutTable {
    explicit Series(const std::filesystem::path& dir) : LaidOutTable(OneMoveFromAWin(), dir) {}
    nlohmann::ordered_json Stats() { return State()["stats"]; }
    // The next game is dealt and, for a win, laid out one move from it.
    void NextGame(bool toWin) {
        Play({"button ResetScene"});
        Deal();
        if (toWin) test_support::LayOut(game, OneMoveFromAWin());
    }
    void Win() { Play({"wait 1", "drag HK HQ", "wait 1"}); }
    // One draw from the stock, and the clock runs a while.
    void Draw() { Play({"tap DeckButton", "wait 2"}); }
};

TEST(Statistics, ASeriesOfWinsAndLossesCountsEveryGameLeftAfterAMove) {
    test_support::TempDir dir;
    Series s(dir.path());
    EXPECT_EQ(s.Stats()["played"], 0);

    s.Win();
    ASSERT_EQ(s.State()["won"], true);
    EXPECT_EQ(s.Stats()["played"], 1);
    s.NextGame(true);  // the won game is not counted again
    s.Win();
    s.NextGame(false);
    s.Draw();
    s.NextGame(false);  // left after a move: a loss
    s.NextGame(true);   // left untouched: not a game played
    s.Win();

    const nlohmann::ordered_json stats = s.Stats();
    EXPECT_EQ(stats["played"], 4);
    EXPECT_EQ(stats["won"], 3);
    EXPECT_EQ(stats["currentStreak"], 1);
    EXPECT_EQ(stats["bestStreak"], 2);
    EXPECT_FLOAT_EQ(stats["winRate"].get<float>(), 0.75f);
    EXPECT_EQ(stats["totalMoves"], 4) << "one move per game";
    ASSERT_EQ(stats["recent"].size(), 4u);
    EXPECT_EQ(stats["recent"][2]["won"], false);
    EXPECT_GT(stats["recent"][2]["seconds"].get<float>(), 2) << "a lost game keeps the time it was left at";
    EXPECT_GT(stats["bestTime"].get<float>(), 0);
    EXPECT_LE(stats["bestTime"].get<float>(), stats["averageTime"].get<float>());

    // Every figure survives a restart of the program (whose end writes what waits).
    s.game.engine().files().Flush();
    Series restarted(dir.path());
    EXPECT_EQ(restarted.Stats()["played"], 4);
    EXPECT_EQ(restarted.Stats()["recent"], stats["recent"]);
}

TEST(Statistics, AQuitAfterAMoveIsALossOnlyWhenTheGameIsNotKeptToResume) {
    test_support::TempDir dir;
    struct Case {
        std::filesystem::path dataDir;
        int played;  // after the quit, and after the next start
    };
    // Kept on the device, the game resumes at the next start: it is not over. Kept nowhere, it is lost.
    for (const Case& c : {Case{dir.path(), 0}, Case{{}, 1}}) {
        SCOPED_TRACE(c.dataDir.string());
        Series s(c.dataDir);
        s.Draw();
        const int moves = s.State()["HMoveCount"];
        s.Play({"button myQuit"});
        EXPECT_EQ(s.Stats()["played"], c.played);
        EXPECT_EQ(s.Stats()["won"], 0);
        EXPECT_EQ(s.Stats()["totalMoves"], c.played * moves);
        EXPECT_EQ(s.State()["HMoveCount"], moves) << "counting changes nothing of the game";
    }
    Series again(dir.path());
    EXPECT_EQ(again.Stats()["played"], 0);
}

TEST(Statistics, ThePanelShowsTheFiguresAndResetsOnlyAfterAYes) {
    test_support::TempDir dir;
    Series s(dir.path());
    s.Win();
    s.Play({"button Statistics", "frames 1"});
    EXPECT_EQ(s.Stats()["panelShown"], true);
    EXPECT_EQ(s.Find("StatsLine0")->GetComponent<engine::Text>()->text, "Games played: 1");
    EXPECT_EQ(s.Find("StatsLine2")->GetComponent<engine::Text>()->text, "Win rate: 100%");
    EXPECT_TRUE(s.Find("StatsBar0")->activeSelf()) << "one bar per game played";
    EXPECT_FALSE(s.game.scene().FindIncludingInactive("StatsBar1")->activeSelf());

    s.Play({"tap StatsReset", "frames 1"});
    ASSERT_NE(s.Find("StatsConfirm"), nullptr) << "the reset asks first";
    s.Play({"tap StatsResetNo", "frames 1"});
    EXPECT_EQ(s.Stats()["played"], 1) << "a no keeps the figures";
    s.Play({"tap StatsReset", "frames 1", "tap StatsResetYes", "frames 1"});
    EXPECT_EQ(s.Stats()["played"], 0);
    EXPECT_EQ(s.Find("StatsLine0")->GetComponent<engine::Text>()->text, "Games played: 0");
    EXPECT_FALSE(s.game.scene().FindIncludingInactive("StatsBar0")->activeSelf());
    s.Play({"tap StatsClose", "frames 1"});
    EXPECT_EQ(s.Stats()["panelShown"], false);

    s.game.engine().files().Flush();
    Series restarted(dir.path());
    EXPECT_EQ(restarted.Stats()["played"], 0) << "the reset is stored";
}

}  // namespace
