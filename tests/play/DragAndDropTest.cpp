// Press, drag and release on cards and bases: taps, drops on the pile under the pointer, fly-backs, and
// the cases where the player must be ignored or refused.

#include <gtest/gtest.h>

#include <string>

#include "app/VisiblePoint.h"
#include "flow/UIButtons.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/LaidOutTable.h"
#include "support/TableCheck.h"
#include "table/Selectable.h"
#include "table/UpdateSprite.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using test_support::PlaySession;
using test_support::Position;

namespace {
// Points are strings built before Play runs its first line, so a point named in a script is where
// the object showed before that script began, not where it has moved to since.
struct Table : test_support::LaidOutTable {
    using LaidOutTable::LaidOutTable;
    // A name no press can reach adds a failure but does not stop the test, which goes on with a
    // default point. The object itself must exist, since Find's result is dereferenced unchecked.
    Vec2 Point(const std::string& name) {
        const auto p = VisiblePoint::Find(game.engine(), *Find(name));
        if (!p) ADD_FAILURE() << "no press reaches " << name;
        return p.value_or(Vec2{});
    }
    static std::string At(Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    UIButtons& Menu() { return *game.scene().FindObjectOfType<UIButtons>(); }
    // Covers the object and all that hangs below it, so one disabled box on a card of its run
    // makes the answer false. Each object in the subtree needs a BoxCollider2D.
    bool Touchable(const std::string& name) {
        bool all = true;
        Find(name)->ForEachInSubtree(
            [&](GameObject& o) { all = all && o.GetComponent<engine::BoxCollider2D>()->enabled; });
        return all;
    }
    // Stays where its pile has it, once tweens are over.
    bool AtRest(const std::string& name) { return Find(name)->localPosition == Record(name).Location; }
};

}  // namespace

// In a layout string "-" marks a face-down card, and cards after "|" lie on the card before them
// instead of being listed in the column.
TEST(DragAndDrop, ATapSendsACardHomeOrLeavesItSelectedAsItWas) {
    Table t(Position({"-C2 HA", "S7"}));
    t.Play({"tap HA", "wait 1"});
    EXPECT_EQ(t.Parent("HA"), t.Find("Top0"));

    // Read before the tap, so the comparison below shows that pressing and releasing S7 left its
    // drawing order unchanged.
    const int order = t.Find("S7")->GetComponent<engine::SpriteRenderer>()->sortingOrder;
    t.Play({"tap S7", "frames 1"});
    EXPECT_TRUE(t.input().slot1 == t.Find("S7"));
    EXPECT_EQ(t.Find("S7")->GetComponent<engine::SpriteRenderer>()->color, UpdateSprite::kHighlight);
    EXPECT_EQ(t.Find("S7")->GetComponent<engine::SpriteRenderer>()->sortingOrder, order);
    EXPECT_TRUE(t.Touchable("S7"));
}

TEST(DragAndDrop, DropsOnThePileTopUnderThePointerAndCarriesTheRun) {
    Table t(Position({"-C2 S7", "-D4 H6 | C5 H4", "HK", "", "", "", "SK"}, {}, "DK"));
    // There is no release yet: the run hangs over S7 while the boxes are checked.
    t.Play({"press H6", "move " + t.At(t.Point("S7")), "frames 1"});
    for (const char* card : {"H6", "C5", "H4"})
        EXPECT_FALSE(t.Touchable(card)) << card << " cannot be hit while held";
    // S7's point is looked up again with the run held above it, which works because the held
    // cards' boxes are off and do not cover it.
    t.Play({"release " + t.At(t.Point("S7")), "wait 1"});
    EXPECT_EQ(t.Parent("H6"), t.Find("S7")) << "moved by the rules";
    EXPECT_EQ(t.Parent("C5"), t.Find("H6")) << "with the run on it";
    EXPECT_TRUE(t.Touchable("H6"));
    EXPECT_TRUE(t.Record("D4").faceUp);

    t.Play({"drag HK Bottom3", "wait 1"});
    EXPECT_EQ(t.Parent("HK"), t.Find("Bottom3"));
    // A card lying directly on a base is in the column's list, while one lying on another card is
    // not, so the list holds just the king.
    EXPECT_EQ(*t.table().Column(3), Solitaire::CardList{"HK"});
    t.Play({"drag DK Bottom4", "wait 1"});
    EXPECT_EQ(*t.table().Column(4), Solitaire::CardList{"DK"}) << "a king from the waste too";
}

TEST(DragAndDrop, ARefusedDropFliesTheCardBackAndItCanBeTouchedAgain) {
    Table t(Position({"S7", "H6", "HK", ""}, {"", "SA"}));
    t.Play({"drag H6 Bottom3", "wait 1"});  // not a king
    EXPECT_EQ(t.Parent("H6"), t.Find("Bottom1"));
    EXPECT_TRUE(t.AtRest("H6"));
    EXPECT_TRUE(t.Touchable("H6"));
    t.Play({"drag H6 SA", "wait 1"});  // not a two of spades
    EXPECT_EQ(t.Parent("H6"), t.Find("Bottom1"));
    EXPECT_TRUE(t.AtRest("H6"));
    t.Play({"press H6", "move 540 60", "release 540 60", "wait 1"});  // empty table
    EXPECT_EQ(t.Parent("H6"), t.Find("Bottom1"));
    EXPECT_TRUE(t.AtRest("H6"));
    t.Play({"drag HK Bottom3", "wait 1", "drag HK Bottom3", "wait 1"});  // again over the column it lies in
    EXPECT_EQ(*t.table().Column(3), Solitaire::CardList{"HK"});
    EXPECT_TRUE(t.AtRest("HK"));
    EXPECT_TRUE(t.game.engine().log().Contains("asdsadsa 0"));
}

// The two limits leave a gap at exactly 10: a tap needs less travel and following needs more. Here
// y stays the same and x grows by 10, so neither happens.
TEST(DragAndDrop, TravelOfExactlyTenPixelsIsNeitherATapNorAFollow) {
    Table t(Position({"-C2 HA", "S7"}));
    const Vec2 p = t.Point("HA");
    const Vec3 before = t.Find("HA")->WorldPosition();
    t.Play({"press " + t.At(p), "move " + t.At({p.x + 10, p.y})});
    EXPECT_EQ(t.Find("HA")->WorldPosition().x, before.x) << "does not follow";
    t.Play({"release " + t.At({p.x + 10, p.y}), "wait 1"});
    // A tap would have sent the ace to Top0, as in the first test, so finding it on its column
    // proves the release was handled as a drop.
    EXPECT_EQ(t.Parent("HA"), t.table().bottomPos[0].Get())
        << "no tap: the ace stays, dropped on its own pile";
    EXPECT_TRUE(t.AtRest("HA"));
}

TEST(DragAndDrop, AnAceDroppedOnAnEmptyFoundationGoesThroughTop) {
    Table t(Position({"-C2 HA"}));
    // Top0 is empty too, and a tap would choose it; the drop must honour the base under the
    // pointer.
    t.Play({"drag HA Top2", "wait 1"});
    EXPECT_EQ(t.Parent("HA"), t.Find("Top2"));
    EXPECT_TRUE(t.Record("C2").faceUp);
}

TEST(DragAndDrop, AnAceDroppedBackOnItsOwnFoundationBaseIsARecordedMoveThatUndoes) {
    Table t(Position({"S7"}, {"HA"}));
    const std::string home = t.At(t.Point("HA"));
    // Press and release share one point, so the trip to 540 700 in between is what has the card
    // carried off and brought back.
    t.Play({"press " + home, "move 540 700", "move " + home, "release " + home, "wait 1"});
    EXPECT_EQ(t.Parent("HA"), t.Find("Top0"));
    EXPECT_TRUE(t.AtRest("HA"));
    EXPECT_EQ(t.input().HMoveCount, 1);
    ASSERT_EQ(t.input().AllCardHistory.size(), 1u);
    EXPECT_EQ(t.input().AllCardHistory.back().Method, "Top");
    EXPECT_EQ(t.input().ClickHistoryString, "HA,Top0,");
    // Source and target are the same record here. An ace leaving sets it to value 0 and no suit,
    // and arriving sets 1 and H, so the clearing has to come before the setting or the base would
    // end up looking empty.
    EXPECT_EQ(t.Record("Top0").value, 1);
    EXPECT_EQ(t.Record("Top0").suit, "H");
    EXPECT_TRUE(t.Record("HA").top);
    EXPECT_EQ(t.Record("HA").row, 0);

    // The undo also goes from Top0 to Top0, so it must leave the record at 1 and H while taking
    // the count back to 0.
    t.Play({"button MyUndoThingy", "wait 1"});
    EXPECT_EQ(t.input().HMoveCount, 0);
    EXPECT_EQ(t.Parent("HA"), t.Find("Top0"));
    EXPECT_EQ(t.Record("Top0").value, 1);
    EXPECT_EQ(t.Record("Top0").suit, "H");
}

TEST(DragAndDrop, ACardDroppedBackOnTheCardItLiesOnIsNoMove) {
    // H6 fits S7 and H2 fits HA by value, colour and suit, so what makes these drops no move is
    // that each card already lies on its target.
    Table t(Position({"S7 | H6"}, {"HA H2"}));
    for (const char* card : {"H6", "H2"}) {
        const std::string home = t.At(t.Point(card));
        t.Play({"press " + home, "move 540 700", "move " + home, "release " + home, "wait 1"});
        EXPECT_TRUE(t.AtRest(card)) << card;
    }
    EXPECT_EQ(t.Parent("H6"), t.Find("S7"));
    EXPECT_EQ(t.Parent("H2"), t.Find("HA"));
    EXPECT_EQ(t.input().HMoveCount, 0);
    EXPECT_EQ(t.Record("Top0").value, 2);
}

TEST(DragAndDrop, IgnoresThePlayerWhilePausedOrOnceTheGamePlaysItself) {
    // Both gestures would be legal moves, HA to a foundation and H6 onto S7, so the pause or the
    // game's end is all that can stop them.
    Table t(Position({"-C2 HA", "S7", "H6"}));
    t.Menu().paused = true;
    t.Play({"tap HA", "drag H6 S7", "wait 1"});
    // The pause is lifted before gameOver is set, so the second round tests gameOver alone.
    t.Menu().paused = false;
    t.input().gameOver = true;
    t.Play({"tap HA", "drag H6 S7", "wait 1"});
    EXPECT_EQ(t.input().HMoveCount, 0);
    EXPECT_EQ(t.Parent("H6"), t.table().bottomPos[2].Get());
    EXPECT_TRUE(t.AtRest("H6"));
}

// The faults mended: each of these left the table broken before.

TEST(DragAndDropMended, AReleaseIgnoredForThePauseGivesTheHeldCardItsHitBoxesBackAndFliesItHome) {
    Table t(Position({"S7", "H6 | C5"}));
    t.Play({"press H6", "move 540 700"});
    // The pause spans the release alone: the card was lifted before it, and the flight home gets
    // its time after it.
    t.Menu().paused = true;
    t.Play({"release 540 700"});
    t.Menu().paused = false;
    t.Play({"wait 1"});
    EXPECT_TRUE(t.Touchable("H6"));
    EXPECT_TRUE(t.AtRest("H6"));
    t.Play({"drag H6 S7", "wait 1"});
    EXPECT_EQ(t.Parent("H6"), t.Find("S7")) << "it can be played again";
}

TEST(DragAndDropMended, APressThePauseRefusedMovesNothingWhenThePauseEndsBeforeTheRelease) {
    Table t(Position({"S7", "H6", "DA"}));
    t.Play({"tap S7"});  // S7 stays selected
    t.Menu().paused = true;
    t.Play({"press DA"});
    t.Menu().paused = false;
    // The pointer travels well past ten pixels with the pause over, so a card wrongly counted as
    // held would follow it.
    t.Play({"move 540 700", "move 300 700", "release " + t.At(t.Point("H6")), "wait 1"});
    EXPECT_TRUE(t.AtRest("DA")) << "the refused press lifted nothing, so nothing follows the pointer";
    EXPECT_EQ(t.Parent("DA"), t.table().bottomPos[2].Get());
    EXPECT_EQ(t.input().HMoveCount, 0);
}

TEST(DragAndDropMended, AWasteCardUnderACardStillFlyingOverItCannotBeTaken) {
    Table t(Position({"S7", "", "", "", "", "", ""}, {"HA"}));
    // The stock is replaced by hand and then sorted again, so the draws below bring C9 first and
    // H2 second.
    t.table().deck = {"C9", "H2"};
    t.table().SortDeckIntoTrips();
    t.Play({"tap DeckButton", "wait 1", "tap DeckButton"});
    t.Play({"tap C9"});  // H2 is still on its way to the waste
    EXPECT_NE(t.input().slot1.Get(), t.Find("C9"));
    // H2 goes home onto HA. The first undo brings it back to the waste and the second returns it
    // to the stock, leaving C9 alone on the waste.
    t.Play({"wait 1", "tap H2", "wait 1", "button MyUndoThingy", "button MyUndoThingy"});
    EXPECT_EQ(t.table().deck, Solitaire::CardList{"H2"}) << "the undone draw is the card drawn last";
    EXPECT_EQ(t.table().tripsOnDisplay, Solitaire::CardList{"C9"});
    test_support::CheckTable(t.game);
}

TEST(DragAndDropMended, ABaseThatTakesAPressIsNeverMovedDroppedOrSentHome) {
    Table t(Position({"S7", "", "SK", "CA"}));
    const engine::Vec3 place = t.Find("Bottom1")->localPosition;
    t.Play({"press " + t.At(t.Point("Bottom1"))});
    EXPECT_TRUE(t.input().slot1 == t.Find("Bottom1"));
    // Dropped over a black ace, which an empty base's record (value 0, no suit) would pass onto.
    t.Play({"move 540 900", "move " + t.At(t.Point("CA")), "release " + t.At(t.Point("CA")), "wait 1",
            "tap Top1", "wait 1"});
    // A base that had been dropped or sent home would have a new parent. Bottom1 belongs under
    // Bottom, while Top1 has no parent at all.
    EXPECT_EQ(t.Parent("Bottom1"), t.Find("Bottom"));
    EXPECT_EQ(t.Find("Bottom1")->localPosition, place);
    EXPECT_EQ(t.Parent("Top1"), nullptr);
    EXPECT_EQ(t.input().HMoveCount, 0);
    EXPECT_TRUE(t.Touchable("Bottom1"));

    t.Play({"tap SK", "tap Bottom1", "wait 1"});  // a selected king still goes to a pressed empty column
    EXPECT_EQ(*t.table().Column(1), Solitaire::CardList{"SK"});
}

TEST(DragAndDropMended, ACardDroppedOnAFaceUpCardThatOthersCoverFliesBack) {
    // D6 would fit S7 by colour and value; H6 lying on S7 is the reason for refusal. The direct
    // Stackable call at the end still says yes, so the refusal is made outside that rule.
    Table t(Position({"S7 | H6", "D6"}));
    t.Play({"drag D6 S7", "wait 1"});
    EXPECT_EQ(t.Parent("D6"), t.table().bottomPos[1].Get());
    EXPECT_TRUE(t.AtRest("D6"));
    t.input().slot1 = t.Find("D6");
    EXPECT_TRUE(t.input().Stackable(*t.Find("S7"))) << "the rule itself still judges value and colour only";
}

TEST(DragAndDropMended, AKingOnFoundationKGoesOntoTheEmptyColumnK) {
    // Foundation 1 and column 1 share a number, and a card's row holds that number on either kind
    // of pile. Row alone therefore cannot tell that the king is changing piles.
    Table t(Position({"S7", ""}, {"", "HA H2 H3 H4 H5 H6 H7 H8 H9 H10 HJ HQ HK"}));
    t.Play({"drag HK Bottom1", "wait 1"});
    EXPECT_EQ(t.Parent("HK"), t.Find("Bottom1"));
    EXPECT_EQ(*t.table().Column(1), Solitaire::CardList{"HK"});
    EXPECT_EQ(t.Record("Top1").value, 12);
}

TEST(DragAndDropMended, AFoundationCardUnderOneStillFlyingOntoItStaysPut) {
    Table t(Position({"S7"}, {"DA"}, "D2"));
    // No wait separates the two gestures, so D2 already belongs to DA while its picture is still
    // on the way. Top3 is empty and would otherwise take an ace.
    t.Play({"tap D2", "drag DA Top3", "wait 1"});  // DA shows while D2 flies to it
    EXPECT_EQ(t.Parent("DA"), t.Find("Top0"));
    EXPECT_EQ(t.Parent("D2"), t.Find("DA"));
    EXPECT_EQ(t.Record("Top0").value, 2);
    EXPECT_EQ(t.Record("Top3").value, 0);
}

TEST(DragAndDropMended, ATapIsJudgedByTheTappedCardEvenIfTheSelectionChangedMeanwhile) {
    Table t(Position({"S9", "D10"}, {"HA"}, "H2"));
    const std::string at = t.At(t.Point("S9"));
    // The undo puts H2 back on the waste and selects it while S9 is held; H2 would fit home.
    t.Play({"tap H2", "wait 1", "press " + at, "button MyUndoThingy", "release " + at, "wait 1"});
    EXPECT_TRUE(t.input().slot1 == t.Find("H2"));
    EXPECT_EQ(t.Parent("S9"), t.table().bottomPos[0].Get()) << "S9 does not go onto HA";
    EXPECT_EQ(t.Record("Top0").value, 1);
}

TEST(DragAndDropMended, DuringTheDealNoMoveChangesAColumnStillBeingDealt) {
    PlaySession s(12345);
    s.game.Start();
    s.Play({"frames 6"});
    Solitaire& table = s.table();
    // The rest means something only while column 6 is unfinished, so this stops the test if the
    // deal ran faster. It is asserted again after the draws, which take time themselves.
    ASSERT_FALSE(table.ColumnDealt(6));
    // Draw until a king lies on the waste, then drop it on column 6's base before its cards exist.
    const auto kingOnTop = [&] {
        // The empty check must come first, because back() needs an element. Names are a suit
        // letter followed by the value, so "HK" gives "K".
        return !table.tripsOnDisplay.empty() && table.tripsOnDisplay.back().substr(1) == "K";
    };
    // Seven columns take 1 + 2 + ... + 7 = 28 of the 52 cards, so 24 draws go through the whole
    // stock once.
    for (int i = 0; i < 24 && !kingOnTop(); ++i) s.Play({"tap DeckButton"});
    ASSERT_TRUE(kingOnTop());
    const std::string king = table.tripsOnDisplay.back();
    ASSERT_FALSE(table.ColumnDealt(6));
    s.Play({"drag " + king + " Bottom6"});
    EXPECT_EQ(s.Find(king)->parent(), table.deckButton.Get());
    // The column's list already holds its seven cards before they are laid out, so an accepted
    // king would make it eight.
    EXPECT_EQ(table.Column(6)->size(), 7u);

    // Nor may a card leave the column being dealt.
    int dealing = 0;
    // Skips columns that are finished and those with no card on the base yet, stopping at one that
    // is partly dealt.
    while (dealing < 7 && (table.ColumnDealt(dealing) ||
                           table.bottomPos[static_cast<std::size_t>(dealing)]->children().empty()))
        ++dealing;
    // Without a partly dealt column the index would be 7, past the last base.
    ASSERT_LT(dealing, 7);
    s.input().slot1 = table.bottomPos[static_cast<std::size_t>(dealing)]->children().front();
    EXPECT_FALSE(s.input().MayMoveOnto(*s.Find("Top0")));

    s.Play({"wait 2"});
    EXPECT_TRUE(test_support::CheckTable(s.game).empty());
    // Counts the cards really lying on the base once the deal is over, where the earlier check
    // counted the list.
    EXPECT_EQ(table.bottomPos[6]->children().size(), 7u);
}
