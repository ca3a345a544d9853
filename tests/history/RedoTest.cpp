// The redo: after undos it plays the moves taken back forward again, last taken back first, as the
// moves themselves (records, move count and play log grow as for the move), until a new move is made.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "support/PlaySession.h"

using test_support::PlaySession;

namespace {
// Runs one frame after the press, so the game has had a frame to act on the key before the caller
// looks at the table.
void PressRedoKey(PlaySession& s) {
    s.game.engine().keyboard().PressKey(engine::Key::Redo);
    s.Play({"frames 1"});
}
}  // namespace

// One of the two draws is replayed through the button and the other through the key, so both
// routes must work off the same RedoHistory.
TEST(Redo, PlaysTheUndoneDrawsForwardAgainAsDrawsThroughTheButtonAndTheKey) {
    PlaySession s;
    s.Deal();
    s.Play({"tap DeckButton", "wait 0.5", "tap DeckButton", "wait 0.5"});
    const auto drawn = s.table().tripsOnDisplay;
    s.Play({"button MyUndoThingy", "button MyUndoThingy", "wait 0.5"});
    ASSERT_EQ(s.input().HMoveCount, 0);
    ASSERT_EQ(s.input().RedoHistory.size(), 2u);

    // The table is given half a second after each redo, as after the taps, before the result is
    // compared.
    s.Play({"button Redo", "wait 0.5"});
    PressRedoKey(s);
    s.Play({"wait 0.5"});
    EXPECT_EQ(s.table().tripsOnDisplay, drawn);
    EXPECT_EQ(s.input().HMoveCount, 2);
    EXPECT_EQ(s.State()["history"], (nlohmann::json{"KartCektin", "KartCektin"}));
    // Nothing is struck from the play log: two draws, two undos and two redos leave six entries,
    // and a redone draw reads "deck" like a tapped one.
    EXPECT_EQ(s.input().ClickHistoryString, "deck,deck,undo,undo,deck,deck,");
    EXPECT_TRUE(s.input().RedoHistory.empty());

    s.Play({"button Redo", "frames 1"});
    EXPECT_EQ(s.input().HMoveCount, 2) << "nothing is left to redo";
}

// Two draws, two undos and one redo leave exactly one move to redo. The tap that follows is a new
// move, so that remaining entry must be dropped.
TEST(Redo, ANewMoveEndsWhatCouldBeRedone) {
    PlaySession s;
    s.Deal();
    s.Play({"tap DeckButton", "wait 0.5", "tap DeckButton", "wait 0.5", "button MyUndoThingy",
            "button MyUndoThingy", "wait 0.5", "button Redo", "wait 0.5"});
    ASSERT_EQ(s.input().RedoHistory.size(), 1u);
    s.Play({"tap DeckButton", "wait 0.5"});
    EXPECT_TRUE(s.input().RedoHistory.empty());
    const int moves = s.input().HMoveCount;
    s.Play({"button Redo", "frames 1"});
    EXPECT_EQ(s.input().HMoveCount, moves);
}

// The flag is set by hand here. A refused redo must also use nothing up, so the undone draw stays
// in RedoHistory and the move count stays 0.
TEST(Redo, IsRefusedOnceTheGamePlaysItselfAsTheUndoButtonIs) {
    PlaySession s;
    s.Deal();
    s.Play({"tap DeckButton", "wait 0.5", "button MyUndoThingy", "wait 0.5"});
    s.input().gameOver = true;
    s.Play({"button Redo", "frames 1"});
    EXPECT_EQ(s.input().HMoveCount, 0);
    EXPECT_EQ(s.input().RedoHistory.size(), 1u);
}
