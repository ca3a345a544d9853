// Which moves the rules allow (Stackable) and what a move does (Stack).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "support/LaidOutTable.h"
#include "table/Selectable.h"

using engine::GameObject;
using engine::Vec3;
using test_support::TableSetup;

namespace {
// Column tops H6 (on a face-down C2), S7, D7, C8, HK; D9 carries S8; S2 carries DA; hearts up to 4 and
// the ace of spades home; the waste holds C7 under H5; the stock keeps the auto-finisher away.
TableSetup Mixed() {
    TableSetup setup;
    setup.columns = {"-C2 H6", "S7", "D7", "C8", "HK", "C10 | D9 S8", "S2 | DA"};
    setup.foundations = {"HA H2 H3 H4", "", "SA", ""};
    setup.waste = "C7 H5";
    setup.stock = "DK";
    return setup;
}

struct Table : test_support::LaidOutTable {
    Table() : LaidOutTable(Mixed()) {}
};
}  // namespace

TEST(Stackable, JudgesTheSelectionOntoATargetByPileColourAndValue) {
    struct Case {
        const char* moving;
        const char* target;
        bool allowed;
        const char* log;  // the tableau rule's line, "" when none is written
    };
    const Case cases[] = {
        {"H6", "S7", true, "Stackable"}, {"H6", "D7", false, "Not stackable"},
        {"H6", "C8", false, ""},         {"H6", "C2", false, ""},   // face down
        {"H6", "H6", false, ""},         {"H6", "C7", false, ""},   // on the waste
        {"S8", "D9", false, ""},         {"DA", "S2", false, ""},   // the card it lies on
        {"H5", "H4", true, ""},          {"H5", "Top0", true, ""},  // the base mirrors H4
        {"DA", "Top1", true, ""},        {"DA", "SA", false, ""},
        {"H6", "Top1", false, ""},       {"S2", "SA", false, ""},       // a run never goes home
        {"H6", "Bottom0", false, ""},    {"HK", "Bottom4", false, ""},  // kings go by their own rule
    };
    for (const Case& c : cases) {
        Table t;
        t.Select(c.moving);
        t.game.engine().log().Clear();
        EXPECT_EQ(t.input().Stackable(*t.Find(c.target)), c.allowed) << c.moving << " onto " << c.target;
        const auto lines = t.game.engine().log().Entries();
        if (*c.log) {
            ASSERT_EQ(lines.size(), 1u) << c.moving << " onto " << c.target;
            EXPECT_EQ(lines[0].text, c.log);
            EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
        } else {
            EXPECT_TRUE(lines.empty()) << c.moving << " onto " << c.target << ": " << lines[0].text;
        }
    }
}

TEST(Stack, MovesTheCardOntoATableauCardTurnsUpTheCardItLeftAndRecordsTheMove) {
    Table t;
    t.Select("H6");
    t.input().Stack(*t.Find("S7"), false, false);
    GameObject& six = *t.Find("H6");
    EXPECT_EQ(six.parent(), t.Find("S7"));
    EXPECT_EQ(t.Record("H6").row, 1);
    EXPECT_EQ(t.Record("H6").Location, (Vec3{0, -2.5f, -0.06f})) << "its depth stays";
    EXPECT_TRUE(t.Record("C2").faceUp) << "the card it covered turns up";
    EXPECT_EQ(*t.table().Column(0), Solitaire::CardList{"C2"});
    EXPECT_EQ(*t.table().Column(1), Solitaire::CardList{"S7"}) << "a card put on a card is not listed";
    EXPECT_TRUE(t.input().slot1 == &t.input().gameObject());
    EXPECT_EQ(t.input().HMoveCount, 1);
    EXPECT_EQ(t.input().ClickHistoryString, "H6,S7,");
    EXPECT_EQ(t.game.sounds.played().back(), "card");
    EXPECT_GT(six.GetComponent<engine::SpriteRenderer>()->sortingOrder, 0);
    t.Play({"wait 0.5"});
    EXPECT_EQ(six.localPosition, (Vec3{0, -2.5f, -0.06f}));

    t.Select("S8");  // lies on D9: moving it turns nothing over
    t.input().Stack(*t.Find("D7"), false, false);
    EXPECT_TRUE(t.Record("D9").faceUp);
    EXPECT_EQ(*t.table().Column(5), Solitaire::CardList{"C10"});
}

TEST(Stack, PutsAnAceOnAnEmptyFoundationAndKeepsTheFoundationRecords) {
    Table t;
    t.Select("DA");
    t.input().Stack(*t.Find("Top1"), false, false);
    const Selectable& f = t.Record("Top1");
    EXPECT_EQ(f.value, 1);
    EXPECT_EQ(f.suit, "D");
    EXPECT_TRUE(t.Record("DA").top);
    EXPECT_EQ(t.Record("DA").row, 1);
    t.Play({"wait 1"});
    EXPECT_EQ(t.Find("DA")->localPosition, f.Location) << "it comes to rest where the foundation says";

    t.Select("H4");  // off the foundation (Stack itself tests nothing: the card goes where it is sent)
    t.input().Stack(*t.Find("S2"), false, false);
    EXPECT_EQ(t.Record("Top0").value, 3);
    EXPECT_EQ(t.Record("Top0").suit, "H");
    EXPECT_FALSE(t.Record("H4").top);

    t.Select("SA");  // an ace hopping onto another, empty foundation
    t.input().Stack(*t.Find("Top3"), false, false);
    EXPECT_EQ(t.Record("Top2").value, 0);
    EXPECT_EQ(t.Record("Top2").suit, "");
    EXPECT_EQ(t.Record("Top3").value, 1);
    EXPECT_EQ(t.Record("Top3").suit, "S");

    t.Select("DA");  // and an ace taken off into the tableau
    t.input().Stack(*t.Find("H4"), false, false);
    EXPECT_EQ(t.Record("Top1").value, 0);
    EXPECT_EQ(t.Record("Top1").suit, "");
}

TEST(Stack, AKingOnAnEmptyColumnIsListedAndACardOnItIsNot) {
    Table t;
    t.Select("C8");
    t.input().Stack(*t.Find("D9"), false, false);  // empties column 3
    t.Select("HK");
    t.input().Stack(*t.Find("Bottom3"), false, false);
    EXPECT_EQ(*t.table().Column(3), Solitaire::CardList{"HK"});
    EXPECT_TRUE(t.table().Column(4)->empty());
    EXPECT_EQ(t.Record("HK").Location, (Vec3{0, 0, -0.03f}));
    t.Play({"wait 0.5"});
    EXPECT_EQ(t.Find("HK")->localPosition, (Vec3{0, 0, -0.03f}));
    t.Select("C8");
    t.input().Stack(*t.Find("HK"), false, false);
    EXPECT_EQ(*t.table().Column(3), Solitaire::CardList{"HK"});
}

TEST(Stack, AMoveTheUndoMakesLeavesNoRecordAndNoPlayLog) {
    Table t;
    t.Select("H6");
    t.input().Stack(*t.Find("S7"), false, true);
    EXPECT_EQ(t.input().HMoveCount, 0);
    EXPECT_TRUE(t.input().AllCardHistory.empty());
    EXPECT_EQ(t.input().ClickHistoryString, "");
    EXPECT_EQ(t.Record("H6").Location, (Vec3{0, -1.4f, -0.06f})) << "its record keeps its resting place";
}
