// Scripted play's "button" command and the dump's keys for the move history, the stock and the win.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/ButtonCommand.h"
#include "support/LaidOutTable.h"
#include "support/PlaySession.h"
#include "table/Solitaire.h"

using test_support::PlaySession;

// Drives play sessions through text commands and checks the replies or the state dumped as JSON
// afterwards. Run answers with an empty string when a command succeeds and with the reason when it
// is refused. The state is a snapshot, so each test takes a new one after playing on.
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
    // The deal puts 28 of the 52 cards in the columns, so 24 draws empty the stock.
    for (int i = 0; i < 24; ++i) s.Play({"tap DeckButton"});
    // The undo takes back the 24th draw and the next tap repeats it, so the history still ends at
    // 24 entries, not 26.
    s.Play({"button MyUndoThingy", "tap DeckButton"});
    d = s.State();
    EXPECT_EQ(d["history"].size(), 24u);
    EXPECT_EQ(d["history"].back(), "KartCektin");
    EXPECT_EQ(d["HMoveCount"], 24);
    EXPECT_EQ(d["gameOver"], false);
    EXPECT_EQ(d["deckCount"], "0");
    EXPECT_EQ(d["stockShown"], false);
    EXPECT_EQ(d["clickHistory"].get<std::string>().substr(0, 15), "deck,deck,deck,");
    // With the stock empty, the same tap is recorded as a different move.
    s.Play({"tap DeckButton"});
    EXPECT_EQ(s.State()["history"].back(), "Karistir");
}

TEST(StateDump, ShowsWhetherTheGameIsWonAndTheWinPanelsTwoLabels) {
    test_support::TableSetup oneToGo;
    oneToGo.columns = {"DK"};
    int k = 0;
    for (const std::string_view suit : Solitaire::suits) {
        std::string pile;
        for (const std::string_view value : Solitaire::values)
            if (suit != "D" || value != "K") pile += std::string(suit).append(value) + " ";
        // Piles follow the order of Solitaire::suits and hold 51 cards together, leaving only DK
        // to play.
        oneToGo.foundations[static_cast<std::size_t>(k++)] = pile;
    }
    test_support::LaidOutTable s(oneToGo);
    s.Play({"wait 1.5"});
    nlohmann::ordered_json d = s.State();
    EXPECT_EQ(d["won"], false);
    EXPECT_EQ(d["timeText"], "Time: ");
    EXPECT_EQ(d["bestTimeText"], "Best time: ");

    s.Play({"tap DK", "wait 1"});
    d = s.State();
    EXPECT_EQ(d["won"], true);
    // The expected time comes from the same dump, so the test depends on no exact duration.
    EXPECT_EQ(d["timeText"], "Time: " + d["clock"].get<std::string>());
    EXPECT_EQ(d["bestTimeText"], "Best time: " + d["clock"].get<std::string>())
        << "the first win is the best";
}
