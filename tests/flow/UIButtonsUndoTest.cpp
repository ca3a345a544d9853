// The menu's undo buttons and its diagnostics, called by name as the controls call them.

#include <gtest/gtest.h>

#include "flow/UIButtons.h"
#include "support/PlaySession.h"

using test_support::PlaySession;

namespace {
// The tests press menu controls by name on a table played through a script, then read the move
// count and the engine's log to see what each one did. FindOperation gives null for an unknown
// name, so Press takes known names only.
void Press(UIButtons& menu, std::string_view operation) { UIButtons::FindOperation(operation)(menu); }

// Counts the entries whose whole text matches, so a longer line that merely contains it adds
// nothing.
int Count(PlaySession& s, const std::string& text) {
    int n = 0;
    for (const auto& entry : s.game.engine().log().Entries()) n += entry.text == text;
    return n;
}
}  // namespace

TEST(UIButtons, TheUndoButtonRefusesOnceTheGamePlaysItselfAndUndoAllDoesNot) {
    PlaySession s;
    s.Deal();
    UIButtons& menu = *s.game.scene().FindObjectOfType<UIButtons>();
    s.Play({"tap DeckButton", "tap DeckButton", "tap DeckButton"});
    s.input().gameOver = true;
    Press(menu, "MyUndoThingy");
    EXPECT_EQ(s.input().HMoveCount, 3);
    // Clearing here ties the log checks below to UltimateUndo alone: three draws to take back, so
    // three undo lines, and the deck holds its 24 cards again.
    s.game.engine().log().Clear();
    Press(menu, "UltimateUndo");
    EXPECT_EQ(s.input().HMoveCount, 0);
    EXPECT_TRUE(s.input().gameOver);
    EXPECT_TRUE(s.game.engine().log().Contains("qweqweqwewqewqeqw3"));
    EXPECT_EQ(Count(s, "dasdasdasdadsdas"), 3);
    EXPECT_EQ(s.table().deck.size(), 24u);
}

TEST(UIButtons, TheDiagnosticsOnlyWriteTheLog) {
    PlaySession s;
    s.Deal();
    UIButtons& menu = *s.game.scene().FindObjectOfType<UIButtons>();
    s.Play({"tap DeckButton", "tap DeckButton"});
    s.game.engine().log().Clear();
    Press(menu, "MyGetLast");
    Press(menu, "MyHistoryDebug");
    EXPECT_TRUE(s.game.engine().log().Contains("MyGetLast +" + s.table().Column(1)->back()));
    EXPECT_EQ(Count(s, "mydebugMyHistory"), 2);
    EXPECT_EQ(s.input().HMoveCount, 2);
    EXPECT_EQ(UIButtons::FindOperation("Pausee"), nullptr);
}
