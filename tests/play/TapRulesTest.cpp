// The tap rules (Card, Top, Bottom, Blocked), the stock tap and the auto-stack, through the component
// and through taps on the table.

#include <gtest/gtest.h>

#include <string>

#include "flow/UIButtons.h"
#include "support/LaidOutTable.h"
#include "table/Selectable.h"

using engine::GameObject;
using test_support::PlaySession;
using test_support::TableSetup;

using Table = test_support::LaidOutTable;
using test_support::Position;

// A leading minus in a column string deals that card face down, and the last one listed lies on
// top. So "-C2 -H3" hides C2 under H3: a tap on C2 changes nothing and S7 stays selected, while a
// tap on H3 turns it up and clears the selection.
TEST(TapRules, CardTurnsUpOnlyTheLastListedFaceDownCard) {
    Table t(Position({"-C2 -H3", "S7"}));
    t.Select("S7");
    t.input().Card(*t.Find("C2"));
    EXPECT_FALSE(t.Record("C2").faceUp) << "covered by H3";
    EXPECT_TRUE(t.Selected("S7"));
    t.input().Card(*t.Find("H3"));
    EXPECT_TRUE(t.Record("H3").faceUp);
    EXPECT_TRUE(t.NothingSelected());
}

// The selection is carried from step to step, so the order of the taps matters. H6 is picked up
// from nothing, a second tap keeps it, and C8 takes over the selection because a six does not go
// on an eight. Only on S7, one higher and of the other colour, does the tap become a move, and a
// move ends the selection.
TEST(TapRules, CardSelectsMovesOrReselectsAFaceUpCard) {
    Table t(Position({"H6", "S7", "C8"}));
    t.input().Card(*t.Find("H6"));
    EXPECT_TRUE(t.Selected("H6")) << "nothing was selected";
    t.input().Card(*t.Find("H6"));
    EXPECT_TRUE(t.Selected("H6"));
    t.input().Card(*t.Find("C8"));
    EXPECT_TRUE(t.Selected("C8")) << "H6 does not go on C8";
    t.Select("H6");
    t.input().Card(*t.Find("S7"));
    EXPECT_EQ(t.Find("H6")->parent(), t.Find("S7"));
    EXPECT_TRUE(t.NothingSelected());

    // A selection that died (a draw taken back) counts as nothing selected.
    t.input().slot1 = nullptr;
    // With slot1 null there is no selected object to try on C8, so the tap has to begin a new
    // selection instead of reading the old one.
    t.input().Card(*t.Find("C8"));
    EXPECT_TRUE(t.Selected("C8"));
}

TEST(TapRules, OnlyTheWastesTopCardCanBeTaken) {
    TableSetup setup = Position({"S7"});
    // The waste is listed from the bottom up, so H6 lies on C9 and is the one that can be taken.
    setup.waste = "C9 H6";
    Table t(setup);
    EXPECT_TRUE(t.input().Blocked(*t.Find("C9")));
    EXPECT_FALSE(t.input().Blocked(*t.Find("H6")));
    t.input().Card(*t.Find("C9"));
    EXPECT_TRUE(t.NothingSelected());
    t.input().Card(*t.Find("H6"));
    EXPECT_TRUE(t.Selected("H6"));
    t.input().Card(*t.Find("H6"));
    EXPECT_TRUE(t.Selected("H6")) << "a second tap changes nothing";
    // Selecting, even twice, is not a move and must not raise the count.
    EXPECT_EQ(t.input().HMoveCount, 0);
    for (const char* base : {"Bottom3", "Top1"}) EXPECT_FALSE(t.input().Blocked(*t.Find(base))) << base;
}

TEST(TapRules, TopTakesASelectedAceAndBottomASelectedKing) {
    Table t(Position({"-C5 HA", "C2", "-D4 SK", "SQ"}));
    t.Select("C2");
    t.input().Top(*t.Find("Top1"));
    // C2 still hangs under column 1, where it was dealt: an empty foundation takes nothing but an
    // ace.
    EXPECT_EQ(t.Find("C2")->parent(), t.table().bottomPos[1].Get()) << "a two does not go";
    t.Select("HA");
    t.input().Top(*t.Find("Top1"));
    EXPECT_EQ(t.Find("HA")->parent(), t.Find("Top1"));
    EXPECT_TRUE(t.Record("C5").faceUp);
    // The foundation's base keeps the value of its highest card, here 1 for the ace, where an
    // empty one has 0.
    EXPECT_EQ(t.Record("Top1").value, 1);

    t.Select("SQ");
    // The position fills columns 0 to 3 only, so Bottom5 is an empty column.
    t.input().Bottom(*t.Find("Bottom5"));
    EXPECT_TRUE(t.table().Column(5)->empty()) << "a queen does not go";
    t.Select("SK");
    t.input().Bottom(*t.Find("Bottom5"));
    EXPECT_EQ(*t.table().Column(5), Solitaire::CardList{"SK"});
    EXPECT_TRUE(t.Record("D4").faceUp);
}

TEST(TapRules, ATapOnTheStockDrawsEvenWhilePausedButNotOnceTheGamePlaysItself) {
    PlaySession s;
    s.Deal();
    s.game.scene().FindObjectOfType<UIButtons>()->paused = true;
    s.Play({"tap DeckButton"});
    EXPECT_EQ(s.table().tripsOnDisplay.size(), 1u);
    // The flag is set by hand, so the table is otherwise as it was after the first draw. The waste
    // still holding one card shows that the second tap drew nothing.
    s.input().gameOver = true;
    s.Play({"tap DeckButton"});
    EXPECT_EQ(s.table().tripsOnDisplay.size(), 1u);
}

TEST(AutoStack, SendsATappedCardToTheFoundationThatTakesIt) {
    struct Case {
        const char* tapped;
        std::array<std::string, 4> foundations;
        const char* lands;  // the object it ends on, "" when it stays
    };
    const Case cases[] = {
        {"DA", {"CA", "SA", "", ""}, "Top2"}, {"H2", {"", "", "", "HA"}, "HA"},
        {"H2", {"CA", "", "", ""}, ""},       {"SJ", {"", "S10", "", ""}, "S10"},
        {"DK", {"", "", "DQ", ""}, "DQ"},     {"C3", {"C2", "", "", ""}, ""},  // a card lies on it
    };
    for (const Case& c : cases) {
        std::array<std::string, 4> foundations;
        for (std::size_t k = 0; k < 4; ++k) {
            // A foundation named by its top card holds every card of that suit up to it.
            const std::string top = c.foundations[k];
            if (top.empty()) continue;
            for (const std::string_view value : Solitaire::values) {
                // "S10" has the suit "S" and the value "10", so the loop writes "SA S2 ..." and
                // stops once it has added "S10". Taking all after the first character as the value
                // is what makes the two-digit ten work.
                foundations[k] += top.substr(0, 1) + std::string(value) + " ";
                if (top.substr(1) == value) break;
            }
        }
        const bool carries = std::string(c.tapped) == "C3";
        TableSetup setup = Position({std::string(c.tapped) + (carries ? " | HA" : ""), "S9"}, foundations);
        setup.stock = "D9";  // not the tapped card
        Table t(setup);
        // The parent is read before the tap, because a card that is sent away gets a new one.
        const GameObject* before = t.Find(c.tapped)->parent();
        t.Play({std::string("tap ") + c.tapped, "wait 1"});
        if (*c.lands) {
            EXPECT_EQ(t.Find(c.tapped)->parent(), t.Find(c.lands)) << c.tapped;
            // The record has to follow the move as well: a card on a foundation is marked top.
            EXPECT_TRUE(t.Record(c.tapped).top) << c.tapped;
        } else {
            EXPECT_EQ(t.Find(c.tapped)->parent(), before) << c.tapped;
            EXPECT_TRUE(t.Selected(c.tapped)) << c.tapped << " stays selected";
        }
    }
}
