// The auto-finisher: once stock and waste are empty and no card is hidden, the game plays itself out.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/UIButtons.h"
#include "support/LaidOutTable.h"
#include "table/Selectable.h"

using test_support::TableSetup;

namespace {
// A decided game: every ace home on foundations 0 to 3 but those given as `away`, which end the second
// run; four runs from the kings down, each king alone on its column; C2 on the waste.
TableSetup Finishing(const std::vector<std::string>& away = {}) {
    TableSetup setup;
    setup.columns = {"SK | HQ SJ H10 S9 H8 S7 H6 S5 H4 S3 H2", "HK | SQ HJ S10 H9 S8 H7 S6 H5 S4 H3 S2",
                     "CK | DQ CJ D10 C9 D8 C7 D6 C5 D4 C3 D2", "DK | CQ DJ C10 D9 C8 D7 C6 D5 C4 D3"};
    int k = 0;
    for (const char* ace : {"CA", "HA", "SA", "DA"})
        if (std::find(away.begin(), away.end(), ace) == away.end())
            setup.foundations[static_cast<std::size_t>(k++)] = ace;
        else
            setup.columns[1] += std::string(" ") + ace;
    setup.waste = "C2";
    return setup;
}

struct Game : test_support::LaidOutTable {
    using LaidOutTable::LaidOutTable;
    int Home() {
        int sum = 0;
        for (const auto& base : table().topPos) sum += base->GetComponent<Selectable>()->value;
        return sum;
    }
};

// The finisher's order: all twos in the suit order C, H, S, D, then all threes, and so on.
std::vector<std::string> InOrder(int fromValue) {
    std::vector<std::string> names;
    for (std::size_t v = static_cast<std::size_t>(fromValue - 1); v < Solitaire::values.size(); ++v)
        for (std::string_view suit : Solitaire::suits)
            names.push_back(std::string(suit).append(Solitaire::values[v]));
    return names;
}
}  // namespace

TEST(AutoFinish, TheMoveThatHidesNothingMoreStartsItAndItBringsEveryCardHomeInOrder) {
    Game g(Finishing());
    g.Play({"tap C2"});
    ASSERT_TRUE(g.input().gameOver) << "the finisher started";
    std::vector<std::string> moved;
    std::vector<int> frames;
    for (int frame = 1; frame <= 60 * 14 && g.Home() < 52; ++frame) {
        const std::size_t before = g.input().AllCardHistory.size();
        g.Play({"frames 1"});
        if (g.input().AllCardHistory.size() > before) {
            moved.push_back(g.input().AllCardHistory.back().SeciliKart->name);
            frames.push_back(frame);
        }
    }
    std::vector<std::string> expected = InOrder(2);
    expected.erase(expected.begin());  // C2 was home already: skipped without a wait
    EXPECT_EQ(moved, expected);
    for (std::size_t k = 0; k < frames.size(); ++k)
        EXPECT_NEAR(frames[k], 15.0 * static_cast<double>(k + 1), 1.0)
            << "one move each quarter second, move " << k;
    EXPECT_EQ(g.Home(), 52);
    EXPECT_TRUE(g.game.engine().log().Contains("You have won!"));
    EXPECT_TRUE(g.Find("HighScorePanel") != nullptr) << "the win panel shows";
    EXPECT_TRUE(g.table().gameoverpaneliaktif);
    EXPECT_TRUE(g.input().gameOver) << "and stays set";
    EXPECT_EQ(g.input().HMoveCount, 1 + 47);
}

TEST(AutoFinish, WhileItRunsThePlayerIsIgnored) {
    Game g(Finishing());
    g.Play({"tap C2", "wait 0.3"});
    const std::size_t records = g.input().AllCardHistory.size();
    g.Play({"tap DK", "drag HK CK", "tap DeckButton", "button MyUndoThingy"});
    // The gestures took 2 + 10 + 2 frames, and the finisher moved on meanwhile, alone.
    for (std::size_t i = records; i < g.input().AllCardHistory.size(); ++i)
        EXPECT_EQ(g.input().AllCardHistory[i].SeciliKart->name, InOrder(2)[i]) << "record " << i;
    EXPECT_EQ(g.input().ClickHistoryString.find("deck,"), std::string::npos);
    EXPECT_EQ(g.input().ClickHistoryString.find("undo,"), std::string::npos);
}

TEST(AutoFinish, StaysOffWhenTheSettingSaysSo) {
    Game g(Finishing());
    g.game.engine().prefs().SetInt("otomatikbitir", 1);
    g.Play({"tap C2", "wait 2"});
    EXPECT_FALSE(g.input().gameOver);
    EXPECT_EQ(g.Home(), 5);
}

TEST(AutoFinish, AnAceNotYetHomeTakesTheFirstEmptyFoundation) {
    Game g(Finishing({"DA"}));
    g.Play({"tap C2", "wait 14"});
    EXPECT_EQ(g.Home(), 52);
    EXPECT_EQ(g.Find("DA")->parent(), g.Find("Top3"));
    EXPECT_TRUE(g.game.engine().log().Contains("You have won!"));
}

TEST(AutoFinish, GivesTheTableBackWhenACardCannotBeBroughtHome) {
    Game g(Finishing());
    g.Play({"tap C2", "wait 1"});
    g.game.scene().DestroyImmediate(*g.Find("S5"));  // a card gone: nothing above it can follow
    g.Play({"wait 14"});
    EXPECT_LT(g.Home(), 52);
    EXPECT_FALSE(g.input().gameOver) << "the player is not shut out of an unfinished game";
    EXPECT_TRUE(g.game.engine().log().Contains(
        "The auto-finisher could not bring every card home; the table is the player's again"));
}

TEST(AutoFinish, UndoAllEndsItAndRestoresTheTableItStartedFrom) {
    const TableSetup setup = Finishing();
    Game g(setup);
    const auto columns = [&] {
        std::vector<Solitaire::CardList> lists;
        for (const auto* column : g.table().bottoms) lists.push_back(*column);
        return lists;
    };
    const auto dealt = columns();
    g.Play({"tap C2", "wait 2"});
    ASSERT_GT(g.input().HMoveCount, 4);
    g.Play({"button UltimateUndo"});
    EXPECT_EQ(g.input().HMoveCount, 0);
    EXPECT_EQ(columns(), dealt);
    EXPECT_EQ(g.table().tripsOnDisplay, Solitaire::CardList{"C2"});
    g.Play({"wait 14"});
    EXPECT_EQ(g.input().HMoveCount, 0) << "nothing plays on the restored table";
    EXPECT_EQ(columns(), dealt);
    EXPECT_EQ(g.Home(), 4);
    EXPECT_TRUE(g.input().gameOver) << "the undo-all leaves the game-over flag as it is";
}
