/*
 * Checks how a card's record gets its suit, value text and number from the name of its object, and
 * how a snapshot of that record stays apart from it. Each test puts bare objects into the engine's
 * scene, sets fields by hand and runs one frame before it asserts, so the name has been read by
 * then. Fields set before that frame show what the reading leaves alone.
 */
#include <gtest/gtest.h>

#include "support/TestEngine.h"
#include "table/Selectable.h"

using engine::GameObject;
using test_support::TestEngine;

namespace {
// The tag goes on before the component, so the record belongs to a tagged object from the start.
Selectable& Record(TestEngine& t, const std::string& name, const std::string& tag) {
    GameObject& o = t.scene().CreateObject(name);
    o.tag = tag;
    return o.AddComponent<Selectable>();
}
}  // namespace

TEST(Selectable, ACardReadsSuitAndValueFromItsName) {
    const struct {
        const char* name;
        const char* suit;
        const char* valueString;
        int value;
    } cases[] = {
        {"H10", "H", "10", 10}, {"CA", "C", "A", 1}, {"SK", "S", "K", 13}, {"DQ", "D", "Q", 12},
        {"HJ", "H", "J", 11},   {"C2", "C", "2", 2}, {"S9", "S", "9", 9},
    };
    TestEngine t;
    std::vector<Selectable*> records;
    for (const auto& c : cases) records.push_back(&Record(t, c.name, "Card"));
    t.Frames(1);
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The first letter is the suit and all the rest is the value text, so H10 gives 10 and not
        // 1.
        const SelectableSnapshot s = records[i]->ShallowCopy();
        EXPECT_EQ(s.suit, cases[i].suit) << cases[i].name;
        EXPECT_EQ(s.valueString, cases[i].valueString) << cases[i].name;
        EXPECT_EQ(s.value, cases[i].value) << cases[i].name;
    }
}

TEST(Selectable, AnUnknownValueTextLeavesTheValueAsItWas) {
    TestEngine t;
    // The text "1" matches no value, since an ace is written A, so the preset 5 stays while the
    // suit is still taken.
    Selectable& odd = Record(t, "H1", "Card");
    odd.value = 5;
    Selectable& nameless = Record(t, "", "Card");
    t.Frames(1);
    EXPECT_EQ(odd.suit, "H");
    EXPECT_EQ(odd.value, 5);
    EXPECT_EQ(nameless.suit, "");
    EXPECT_EQ(nameless.value, 0);
}

TEST(Selectable, BaseObjectsKeepTheValuesTheSceneGaveThem) {
    TestEngine t;
    Selectable& foundation = Record(t, "Top2", "Top");
    foundation.top = true;
    foundation.row = 2;
    Selectable& column = Record(t, "Bottom3", "Bottom");
    column.row = 3;
    column.value = 0;
    // Read as a card, this name would give suit D; the preset S and 7 survive because the tag is
    // not Card.
    Selectable& stock = Record(t, "DeckButton", "Deck");
    stock.suit = "S";
    stock.value = 7;
    t.Frames(1);
    EXPECT_EQ(foundation.suit, "");
    EXPECT_EQ(foundation.value, 0);
    EXPECT_EQ(column.suit, "");
    EXPECT_EQ(column.value, 0);
    EXPECT_EQ(column.ShallowCopy().valueString, "");
    EXPECT_EQ(stock.suit, "S");
    EXPECT_EQ(stock.value, 7);
}

TEST(Selectable, ASnapshotIsDetachedBothWaysAndRemembersItsObject) {
    TestEngine t;
    Selectable& card = Record(t, "D7", "Card");
    t.Frames(1);
    card.row = 4;
    card.Location = {0, -1.4f, -0.21f};
    const std::size_t objects = t.scene().ObjectCount();

    SelectableSnapshot snapshot = card.ShallowCopy();
    EXPECT_EQ(t.scene().ObjectCount(), objects);
    EXPECT_EQ(t.scene().FindObjectsOfType<Selectable>().size(), 1u) << "a snapshot is no scene component";
    EXPECT_TRUE(snapshot.gameObject == &card.gameObject());

    card.faceUp = true;
    card.top = true;
    card.row = 1;
    card.inDeckPile = true;
    card.Location = {0, 0, -0.5f};
    EXPECT_FALSE(snapshot.faceUp);
    EXPECT_FALSE(snapshot.top);
    EXPECT_FALSE(snapshot.inDeckPile);
    EXPECT_EQ(snapshot.row, 4);
    EXPECT_EQ(snapshot.Location, (engine::Vec3{0, -1.4f, -0.21f}));
    EXPECT_EQ(snapshot.suit, "D");
    EXPECT_EQ(snapshot.value, 7);

    snapshot.value = 1;
    snapshot.suit = "H";
    EXPECT_EQ(card.value, 7);
    EXPECT_EQ(card.suit, "D");

    // From here the card reference must not be used; the snapshot's plain values live on.
    t.scene().DestroyImmediate(card.gameObject());
    EXPECT_TRUE(snapshot.gameObject == nullptr) << "outlives its object; the handle then reads as none";
    EXPECT_EQ(snapshot.row, 4);
}
