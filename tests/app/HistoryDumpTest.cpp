// Scripted play's "button" command and the dump's keys for the move history and the stock.

#include "app/ButtonCommand.h"

#include <gtest/gtest.h>

#include "support/PlaySession.h"

using test_support::PlaySession;

TEST(ButtonCommand, CallsAMenuOperationByNameAndRefusesWhatIsNoOperation) {
    PlaySession s;
    s.Deal();
    EXPECT_EQ(s.Run("tap DeckButton"), "");
    EXPECT_EQ(s.Run("button MyUndoThingy"), "");
    EXPECT_EQ(s.input().HMoveCount, 0);
    EXPECT_EQ(s.Run("button"), "button takes the name of a menu operation");
    EXPECT_EQ(s.Run("button Jump"), "no menu operation 'Jump'");
    EXPECT_EQ(s.Run("button UltimateUndo now"), "UltimateUndo takes no argument");
}

TEST(StateDump, ShowsTheHistoryThePlayLogTheGameOverFlagAndTheStock) {
    PlaySession s;
    s.Deal();
    nlohmann::ordered_json d = s.State();
    EXPECT_EQ(d["history"], nlohmann::ordered_json::array());
    EXPECT_EQ(d["deckCount"], "24");
    EXPECT_EQ(d["stockShown"], true);
    for (int i = 0; i < 24; ++i) s.Play({"tap DeckButton"});
    s.Play({"button MyUndoThingy", "tap DeckButton"});
    d = s.State();
    EXPECT_EQ(d["history"].size(), 24u);
    EXPECT_EQ(d["history"].back(), "KartCektin");
    EXPECT_EQ(d["HMoveCount"], 24);
    EXPECT_EQ(d["gameOver"], false);
    EXPECT_EQ(d["deckCount"], "0");
    EXPECT_EQ(d["stockShown"], false);
    EXPECT_EQ(d["clickHistory"].get<std::string>().substr(0, 15), "deck,deck,deck,");
    s.Play({"tap DeckButton"});
    EXPECT_EQ(s.State()["history"].back(), "Karistir");
}
