// The win check, the win, and the best time kept on the device.

#include <gtest/gtest.h>

#include "flow/ScoreKeeper.h"
#include "platform/engine/Engine.h"
#include "scenes/GameScene.h"
#include "support/ReadFile.h"
#include "support/TempDir.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

namespace {
// The game scene on an engine that keeps its preferences in a directory of its own.
struct Game {
    // The empty scene is added first so that the game scene comes second in the build order, at
    // the index that is then loaded. The one frame lets the load take effect, so keeper() and
    // table() find their objects once the constructor is done.
    explicit Game(const std::filesystem::path& dir) : engine(engine::EngineOptions{dir, 5}) {
        engine.AddScene([](engine::Scene&) {});
        engine.AddScene(GameScene::Builder());
        engine.LoadScene(GameScene::kBuildIndex);
        engine.Frame(1.0 / 60.0);
    }
    ScoreKeeper& keeper() { return *engine.scene().FindObjectOfType<ScoreKeeper>(); }
    Solitaire& table() { return *engine.scene().FindObjectOfType<Solitaire>(); }
    // Writes the values straight into the foundations' records without moving a card, which is
    // enough because the win check reads those records. 13 stands for a king on top.
    void Foundations(int a, int b, int c, int d) {
        const int values[] = {a, b, c, d};
        for (std::size_t k = 0; k < 4; ++k) table().topPos[k]->GetComponent<Selectable>()->value = values[k];
    }
    // Wins at the given clock reading.
    void WinAt(float seconds, const char* clock) {
        // The number is what is compared and stored, the text is what the labels show, and neither
        // is derived from the other here. The caller keeps them matching: 83.456 seconds goes with
        // "01:23".
        table().toplamzaman = seconds;
        table().zamantext->text = clock;
        keeper().Win();
    }
    std::string Label(const char* name) {
        // The labels may sit on a panel that is still hidden, so inactive objects are searched as
        // well.
        return engine.scene().FindIncludingInactive(name)->GetComponent<engine::Text>()->text;
    }
    engine::Engine engine;
};

}  // namespace

TEST(ScoreKeeper, TheGameIsWonWhenAllFourFoundationsReachTheKing) {
    test_support::TempDir dir;
    Game g(dir.path());
    EXPECT_FALSE(g.keeper().HasWon());
    g.Foundations(13, 13, 13, 12);
    EXPECT_FALSE(g.keeper().HasWon());
    g.Foundations(13, 13, 13, 13);
    EXPECT_TRUE(g.keeper().HasWon());
    // Replaces the references with empty ones while the foundations themselves still show four
    // kings.
    g.keeper().topStacks = {};
    EXPECT_FALSE(g.keeper().HasWon()) << "no foundation records, no win";
}

TEST(ScoreKeeper, TimesAreRoundedToHundredthsWithHalvesToEven) {
    EXPECT_FLOAT_EQ(ScoreKeeper::RoundTime(83.456f), 83.46f);
    // 0.125 gives 12.5 hundredths, which goes to the even 12; 0.375 gives 37.5, which goes to the
    // even 38. Both are exact in binary, so these are true halves and not near misses.
    EXPECT_FLOAT_EQ(ScoreKeeper::RoundTime(0.125f), 0.12f);
    EXPECT_FLOAT_EQ(ScoreKeeper::RoundTime(0.375f), 0.38f);
    EXPECT_FLOAT_EQ(ScoreKeeper::RoundTime(61.0f), 61.0f);
}

TEST(ScoreKeeper, AWinStopsTheClockShowsThePanelAndKeepsTheBestTimeOnDisk) {
    test_support::TempDir dir;
    Game g(dir.path());
    ASSERT_FALSE(g.engine.scene().FindIncludingInactive("HighScorePanel")->activeSelf());
    g.WinAt(83.456f, "01:23");
    EXPECT_TRUE(g.table().gameoverpaneliaktif);
    EXPECT_TRUE(g.engine.scene().Find("HighScorePanel") != nullptr);
    EXPECT_TRUE(g.engine.log().Contains("You have won!"));
    EXPECT_FLOAT_EQ(g.engine.prefs().GetFloat("besttime"), 83.46f);
    EXPECT_EQ(g.Label("bestTimeText"), "Best time: 01:23");
    EXPECT_EQ(g.Label("timeText"), "Time: 01:23");
    // The pending write has to reach the disk before the file is read.
    g.engine.files().Flush();
    EXPECT_NE(test_support::ReadFile(dir.path() / "prefs.json").find("besttime"), std::string::npos)
        << "saved at once";

    g.WinAt(95.0f, "01:35");  // slower: the older best stays
    EXPECT_FLOAT_EQ(g.engine.prefs().GetFloat("besttime"), 83.46f);
    EXPECT_EQ(g.Label("bestTimeText"), "Best time: 01:23");
    EXPECT_EQ(g.Label("timeText"), "Time: 01:35");
    g.WinAt(61.5f, "01:01");  // faster: the new best
    EXPECT_FLOAT_EQ(g.engine.prefs().GetFloat("besttime"), 61.5f);
    EXPECT_EQ(g.Label("bestTimeText"), "Best time: 01:01");
}

TEST(ScoreKeeper, AnEqualTimeLeavesTheStoredBestAsItIs) {
    test_support::TempDir dir;
    Game g(dir.path());
    g.engine.prefs().SetFloat("besttime", 70.25f);
    g.engine.prefs().Save();
    g.engine.files().Flush();
    // 70.25 is exact as a float and is unchanged by the rounding to hundredths, so the win below
    // ties with the stored time. The file must then stay the same byte for byte.
    const std::string before = test_support::ReadFile(dir.path() / "prefs.json");
    g.WinAt(70.25f, "01:10");
    EXPECT_FLOAT_EQ(g.engine.prefs().GetFloat("besttime"), 70.25f);
    g.engine.files().Flush();
    EXPECT_EQ(test_support::ReadFile(dir.path() / "prefs.json"), before);
    EXPECT_EQ(g.Label("bestTimeText"), "Best time: 01:10");
}

TEST(ScoreKeeper, TwoGamesOnOneDeviceKeepTheBetterTimeWhicheverWinsLast) {
    test_support::TempDir dir;
    Game fast(dir.path()), slow(dir.path());  // both started before either won
    fast.WinAt(80.5f, "01:20");
    fast.engine.files().Flush();
    // This game started when no best time was stored. Going by what it read then, it would take
    // 95.25 as the best; it has to look at the stored 80.5 first.
    slow.WinAt(95.25f, "01:35");
    EXPECT_EQ(slow.Label("bestTimeText"), "Best time: 01:20") << "the other game's time, read again";
    // Saving an unrelated key from the slower game must not write its older view of the
    // preferences over the better time, so a third game has to find both values.
    slow.engine.prefs().SetInt("sesacik", 1);
    slow.engine.prefs().Save();
    slow.engine.files().Flush();
    Game next(dir.path());
    EXPECT_FLOAT_EQ(next.engine.prefs().GetFloat("besttime"), 80.5f);
    EXPECT_EQ(next.engine.prefs().GetInt("sesacik"), 1);
}
