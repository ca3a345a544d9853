// The undo takes back each kind of record exactly, and the undo-all button brings a played game back to
// the dealt table.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/LaidOutTable.h"
#include "support/Planner.h"
#include "support/TableState.h"
#include "table/Selectable.h"

using test_support::PlaySession;
using test_support::Position;
using test_support::TableSetup;
using test_support::TableState;

namespace {
// One kind of record to take back: a laid-out table, the gestures that lead up to the move, the
// move, and the Method its record must carry.
struct Case {
    const char* what;
    TableSetup setup;
    std::vector<const char*> before;  // gestures that lead to the position to restore
    const char* move;                 // the gesture whose record is taken back
    const char* method;
};

// In a column's text a leading "-" marks a face-down card, and the cards after "|" hang on the
// card before them: "-C2 HK | SQ" is a hidden C2, a king on it and a queen the king carries along.
// The other arguments are the foundations, the waste with its top card last, and the stock with
// the next draw first. Method names where the card came from, so a waste card is "Deck" wherever
// it lands, while draws and restacks have kinds of their own.
std::vector<Case> Cases() {
    return {
        {"a dealt card that covered a face-down one", Position({"-C2 H6", "S7"}), {}, "drag H6 S7", "Bottom"},
        {"a card that lay on a face-up card", Position({"S7 | H6", "C7"}), {}, "drag H6 C7", "Bottom"},
        {"a king alone on its column, to another",
         Position({"HK", "", "D4"}),
         {},
         "drag HK Bottom1",
         "Bottom"},
        {"a king with a run, off a face-down card",
         Position({"-C2 HK | SQ", "", "D4"}),
         {},
         "drag HK Bottom1",
         "Bottom"},
        {"a tableau ace sent home", Position({"-C5 HA"}), {}, "tap HA", "Bottom"},
        {"a foundation card into the tableau", Position({"S4"}, {"HA H2 H3"}), {}, "drag H3 S4", "Top"},
        {"an ace hopping foundations", Position({"S4"}, {"SA"}), {}, "tap SA", "Top"},
        {"a waste card onto a tableau card", Position({"S7"}, {}, "C9 H6"), {}, "drag H6 S7", "Deck"},
        {"a waste ace onto an empty foundation", Position({"S7"}, {}, "DA"), {}, "tap DA", "Deck"},
        {"a waste card onto a foundation card", Position({"S7"}, {"DA"}, "D2"), {}, "tap D2", "Deck"},
        {"a waste king onto an empty column", Position({"", "H5"}, {}, "SK"), {}, "drag SK Bottom0", "Deck"},
        {"the first draw of a pass", Position({"S7"}, {}, "", "C9 D3"), {}, "tap DeckButton", "KartCektin"},
        {"a later draw of a pass",
         Position({"S7"}, {}, "", "C9 D3 H8"),
         {"tap DeckButton"},
         "tap DeckButton",
         "KartCektin"},
        {"a restack",
         Position({"S7"}, {}, "", "C9 D3"),
         {"tap DeckButton", "tap DeckButton"},
         "tap DeckButton",
         "Karistir"},
    };
}
}  // namespace

// Each case gets a new session, so no history or selection carries over from one to the next.
TEST(Undo, TakesBackEachKindOfRecordExactly) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        PlaySession s;
        s.Deal();
        LayOut(s.game, c.setup);
        for (const char* gesture : c.before) s.Play({gesture, "wait 1"});
        // The lead-up gestures make records too, so the count is compared with this value and not
        // with 0.
        const int records = s.input().HMoveCount;
        const TableState before = TableState::Of(s.game);

        s.Play({c.move, "wait 1"});
        // Exactly one record per gesture is what lets a single undo restore the table. The move
        // must also have changed the table, or the comparison after the undo would pass without
        // proving anything.
        ASSERT_EQ(s.input().HMoveCount, records + 1);
        ASSERT_EQ(s.input().AllCardHistory.back().Method, c.method);
        EXPECT_FALSE(TableState::Of(s.game) == before);

        // The move may have played sounds of its own; with the list emptied, the first one in it
        // belongs to the undo.
        s.game.sounds.Clear();
        s.Play({"button MyUndoThingy", "wait 1"});
        EXPECT_EQ(s.game.sounds.played().front(), "undo");
        EXPECT_EQ(s.input().HMoveCount, records);
        // HMoveCount and the list of records must shrink together, since the count says how many
        // records there are to take back.
        EXPECT_EQ(s.input().AllCardHistory.size(), static_cast<std::size_t>(records));
        const TableState after = TableState::Of(s.game);
        EXPECT_TRUE(after == before) << before.Diff(after);
        EXPECT_TRUE(s.game.engine().log().Contains(std::string("Method=> ") + c.method));
    }
}

// The fields are compared one by one here, because a stock that merely looks right could still
// deal its cards in another order. The undo follows the tap with no wait between them.
TEST(Undo, OfTheFirstDrawPutsTheStockBackFieldForField) {
    PlaySession s;
    s.Deal();
    Solitaire& t = s.table();
    const Solitaire::CardList deck = t.deck;
    const std::vector<Solitaire::CardList> groups = t.deckTrips;
    s.Play({"tap DeckButton", "button MyUndoThingy"});
    EXPECT_EQ(t.deck, deck);
    EXPECT_EQ(t.deckTrips, groups);
    EXPECT_EQ(t.deckLocation, 0);
    // The columns take 1 + 2 + ... + 7 = 28 of the 52 cards, which leaves 24 in the stock, drawn
    // one at a time. Stock cards have no object until they are drawn, so 28 objects is also the
    // count of a table with no draw made.
    EXPECT_EQ(t.trips, 24);
    EXPECT_EQ(s.game.CardObjects(), 28) << "the drawn card's object is gone";
    EXPECT_EQ(s.input().slot1.Get(), nullptr) << "the selection named it: it names nothing now";
    s.Play({"tap DeckButton"});
    EXPECT_EQ(t.tripsOnDisplay, Solitaire::CardList{deck.front()}) << "the next tap draws it again";
}

// With no record to take back, neither button may play a sound, write to the play log or move the
// count, which must not fall below 0.
TEST(Undo, WithNothingToTakeBackDoesNothingAtAll) {
    PlaySession s;
    s.Deal();
    s.game.sounds.Clear();
    s.Play({"button MyUndoThingy", "button UltimateUndo"});
    EXPECT_TRUE(s.game.sounds.played().empty());
    EXPECT_EQ(s.input().ClickHistoryString, "");
    EXPECT_EQ(s.input().HMoveCount, 0);
}

// A draw logs "deck", the tapped ace logs its own name and then its target, and the undo adds an
// entry without removing those of the move it took back. The stock's first name is drawn first, so
// HA is on the waste after one tap.
TEST(Undo, ThePlayLogReadsEveryTapMoveAndUndo) {
    PlaySession s;
    s.Deal();
    LayOut(s.game, Position({"S7"}, {}, "", "HA C5"));
    s.Play({"tap DeckButton", "wait 0.5", "tap HA", "wait 1", "button MyUndoThingy"});
    EXPECT_EQ(s.input().ClickHistoryString, "deck,HA,Top0,undo,");
}

namespace {
// A foundation's top card that goes on a column's top card, if any.
std::string OffAFoundation(PlaySession& s) {
    // Cards on a foundation form a chain of children, so the last child's last child, and so on
    // down, is the top card.
    for (const auto& base : s.table().topPos) {
        engine::GameObject* card = base.Get();
        while (!card->children().empty()) card = card->children().back();
        const Selectable* m = card->GetComponent<Selectable>();
        // An empty foundation ends on its base, which is tested first so that m is read only for a
        // card. Aces are passed over as well.
        if (card == base.Get() || m->value < 2) continue;
        for (const auto& column : s.table().bottomPos) {
            const engine::GameObject* top = &*column;
            while (!top->children().empty()) top = top->children().back();
            // Stackable judges the card held in slot1, so the candidate is put there just for the
            // question. The selection is then pointed at the input's own object, so the drag that
            // follows does not start with a card already selected.
            s.input().slot1 = card;
            const bool fits = top != &*column && s.input().Stackable(*top);
            s.input().slot1 = s.input().gameObject();
            if (fits) return "drag " + card->name + " " + top->name;
        }
    }
    return "";
}

// A stretch of a real game as the planner plays it (draws, restacks, moves to the foundations and in
// the tableau), with now and then a card taken back off a foundation.
void PlayAWhile(PlaySession& s, int gestures) {
    // Every fifth gesture (i = 4, 9, 14 and so on) tries to take a card off a foundation, and the
    // planner fills in when none fits. The stretch ends early once the planner has no gesture left
    // or the game is over.
    test_support::Planner planner;
    for (int i = 0; i < gestures && !s.input().gameOver; ++i) {
        std::string next = i % 5 == 4 ? OffAFoundation(s) : "";
        if (next.empty()) next = planner.Next(s.State());
        if (next.empty()) break;
        s.Play({next, "wait 0.9"});
    }
}
}  // namespace

// A deal the planner does not win: it plays on through several passes of the stock.
constexpr std::uint64_t kSeed = 1;

// Both sessions play the same seed with the same gestures, so they reach the same table. One is
// then undone press by press and the other with a single press, and both are compared with a third
// session that was only dealt.
TEST(Undo, OneAtATimeOrAllAtOnceBringsAPlayedGameBackToTheDealtTable) {
    PlaySession stepwise(kSeed), atOnce(kSeed);
    for (PlaySession* s : {&stepwise, &atOnce}) {
        s->Play({"wait 2"});
        PlayAWhile(*s, 150);
    }
    // A change of seed or planner could leave a kind out of the stretch, and the undo of that kind
    // would then go untested without notice; this check makes it show.
    std::set<std::string> kinds;
    for (const MyHistory& r : stepwise.input().AllCardHistory) kinds.insert(r.Method);
    EXPECT_EQ(kinds, (std::set<std::string>{"Bottom", "Top", "Deck", "KartCektin", "Karistir"}))
        << "the stretch holds every kind of record";

    PlaySession dealt(kSeed);
    dealt.Play({"wait 2"});
    const TableState start = TableState::Of(dealt.game);

    ASSERT_FALSE(stepwise.input().gameOver) << "the undo button would refuse";
    // The presses follow each other with no wait, so each undo starts while the one before may
    // still be moving cards. Only the final state is given a second to settle.
    while (stepwise.input().HMoveCount > 0) {
        stepwise.Play({"button MyUndoThingy"});
        ASSERT_EQ(static_cast<std::size_t>(stepwise.input().HMoveCount),
                  stepwise.input().AllCardHistory.size());
    }
    stepwise.Play({"wait 1"});
    EXPECT_TRUE(TableState::Of(stepwise.game) == start) << start.Diff(TableState::Of(stepwise.game));

    atOnce.Play({"button UltimateUndo", "wait 1"});
    EXPECT_EQ(atOnce.input().HMoveCount, 0);
    EXPECT_TRUE(atOnce.input().AllCardHistory.empty());
    EXPECT_TRUE(TableState::Of(atOnce.game) == start) << start.Diff(TableState::Of(atOnce.game));
    // No card may stay selected after the undo-all: the selection is back on the table's own
    // object, and the leaf found for the last record is cleared.
    EXPECT_TRUE(atOnce.input().slot1 == &atOnce.table().gameObject());
    EXPECT_EQ(atOnce.input().LastChieldTemp.Get(), nullptr);
}

// Both drawn cards have lost their objects by the time their draws are undone, so the undo has
// only their names to work with. The stock must still come back in its old order.
TEST(Undo, OfADrawWhoseCardTheDebugButtonDestroyedPutsTheNameBackAndNothingFails) {
    PlaySession s;
    s.Deal();
    Solitaire& t = s.table();
    const Solitaire::CardList deck = t.deck;
    s.Play({"tap DeckButton", "tap DeckButton", "wait 1"});
    t.RestackDebug();
    s.Play({"button MyUndoThingy", "button MyUndoThingy", "wait 1"});
    EXPECT_EQ(t.deck, deck);
    EXPECT_TRUE(t.tripsOnDisplay.empty());
    EXPECT_EQ(s.input().slot1.Get(), nullptr);
    // Errors met on the way would be in the log even where the table ends up right, so the whole
    // log is searched.
    for (const auto& entry : s.game.engine().log().Entries())
        EXPECT_EQ(entry.text.find("failed"), std::string::npos) << entry.text;

    // A dead selection is no selection: a tap on a card selects it.
    const std::string top = t.Column(6)->back();
    // A tapped card can also go straight to a foundation, as the aces above do, in which case it
    // need not be the selection; its top flag is accepted instead.
    s.Play({"tap " + top, "wait 1"});
    EXPECT_TRUE(s.input().slot1 == s.Find(top) || s.Find(top)->GetComponent<Selectable>()->top);
    // The name put back must be a full stock card again: the next tap draws it and gives it a new
    // object.
    s.Play({"tap DeckButton"});
    EXPECT_EQ(t.tripsOnDisplay, Solitaire::CardList{deck.front()});
    EXPECT_NE(s.Find(deck.front()), nullptr);
}
