// What a move's history record holds: the card, its record before the move, the card behind, the last
// leaf, its root and parent, and the target.

#include <gtest/gtest.h>

#include <string>

#include "history/HistoryRecorder.h"
#include "support/LaidOutTable.h"
#include "table/Selectable.h"

using engine::GameObject;

namespace {
// C9 lies alone; D8 covers a face-down H3; S7 hangs on H8 whatever column 2's list holds.
struct Table : test_support::LaidOutTable {
    Table()
        : LaidOutTable(
              test_support::Position({"C9", "-H3 D8", "-D10 H8 | S7 H6 C5", "HK", "H10"}, {}, "H2 C7")) {}
    const MyHistory& Last() { return input().AllCardHistory.back(); }
};
}  // namespace

TEST(HistoryRecord, TheCardBehindIsWhatTheCardLayOnOrCovered) {
    struct Case {
        const char* move;
        const char* card;
        const char* behind;
        const char* method;
        bool behindFaceUp;  // in the snapshot taken before the move
    };
    const Case cases[] = {
        {"drag C9 H10", "C9", "Bottom0", "Bottom", true},   // the only name of its column: the base
        {"drag D8 C9", "D8", "H3", "Bottom", false},        // the card it covered
        {"drag S7 D8", "S7", "H8", "Bottom", true},         // the card it lies on
        {"drag C7 D8", "C7", "DeckButton", "Deck", false},  // the waste's top card: the stock base
    };
    for (const Case& c : cases) {
        Table t;
        t.Play({c.move});
        ASSERT_EQ(t.input().HMoveCount, 1) << c.move;
        const MyHistory& r = t.Last();
        EXPECT_EQ(r.Method, c.method) << c.move;
        EXPECT_TRUE(r.SeciliKart == t.Find(c.card)) << c.move;
        EXPECT_TRUE(r.SeciliKartinArkasindakiKart == t.Find(c.behind)) << c.move;
        ASSERT_TRUE(r.SeciliKartinArkasindakiKartSelectable) << c.move;
        EXPECT_EQ(r.SeciliKartinArkasindakiKartSelectable->faceUp, c.behindFaceUp) << c.move;
    }
}

TEST(HistoryRecord, HoldsTheStateBeforeTheMoveDetachedFromTheCards) {
    Table t;
    GameObject& h8 = *t.Find("H8");
    t.Play({"drag S7 D8"});
    const MyHistory& r = t.Last();
    ASSERT_TRUE(r.SecilinKartinEskiSelectabli);
    EXPECT_EQ(r.SecilinKartinEskiSelectabli->row, 2) << "its column before the move";
    EXPECT_EQ(t.Find("S7")->GetComponent<Selectable>()->row, 1);
    EXPECT_TRUE(r.SecilinKartinEskiSelectabli->gameObject == t.Find("S7"));
    EXPECT_TRUE(r.SeciliKartinParenti == &h8);
    EXPECT_TRUE(r.SeciliKartinRootu == t.Find("Bottom")) << "the tableau root above the columns";
    EXPECT_TRUE(r.SeciliKartinEnAltiCocugu == t.Find("C5")) << "the last card of the run on S7";
    EXPECT_TRUE(r.SecilenKartinBirakildigiObje == t.Find("D8"));
    EXPECT_EQ(r.SecilenKartinBirakildigiObjeTag, "Card");
    ASSERT_TRUE(r.SecilenKartinBirakildigiObjeSelectable);
    EXPECT_EQ(r.SecilenKartinBirakildigiObjeSelectable->row, 1);
    EXPECT_EQ(r.EskiLokasyon, (engine::Vec3{})) << "only draws fill it";
    EXPECT_EQ(t.input().ClickHistoryString, "S7,D8,");
}

TEST(HistoryRecord, XGetLastChildrenFindsTheLastLeafOfASubtree) {
    Table t;
    UserInput& input = t.input();
    const auto leaf = [&](const char* name) {
        input.LastChieldTemp = nullptr;
        input.XGetLastChildren(*t.Find(name));
        return input.LastChieldTemp.Get();
    };
    EXPECT_EQ(leaf("C9"), t.Find("C9")) << "nothing lies on it";
    EXPECT_EQ(leaf("H8"), t.Find("C5")) << "a run of three lies on it";
    EXPECT_EQ(leaf("Bottom2"), t.Find("C5")) << "depth first: the last child's last leaf";
    input.LastChieldTemp = t.Find("HK");
    input.XGetLastChildren(t.game.scene().CreateObject("alone"));
    EXPECT_EQ(input.LastChieldTemp.Get(), t.Find("HK"))
        << "a parentless object without children changes nothing";
}

TEST(HistoryRecord, TheCardBehindRuleToleratesACardThatIsGone) {
    Table t;
    t.game.scene().DestroyImmediate(*t.Find("H3"));  // the card D8 covered, as if destroyed
    EXPECT_EQ(HistoryRecorder::CardBehind(t.table(), *t.Find("D8")), nullptr);
}
