// The model's moves and what they do, on hand-made positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "solver/PositionText.h"
#include "solver/Rules.h"
#include "support/SolverPositions.h"

using namespace solver;
using test_support::PositionOf;

namespace {
// Sorted, so a comparison does not depend on the order in which LegalMoves lists them. Repeats are
// kept: a move listed twice would not match an expected list that names it once.
std::vector<std::string> MoveTexts(const Position& position) {
    MoveList moves;
    LegalMoves(position, moves);
    std::vector<std::string> texts;
    for (const Move& move : moves) texts.push_back(MoveText(move));
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Goes through LegalMoves, so a test can only play a move the rules offer. ADD_FAILURE does not
// stop the test: a text that matches nothing is reported with the position, and a default Move is
// returned.
Move Find(const Position& position, const std::string& text) {
    MoveList moves;
    LegalMoves(position, moves);
    for (const Move& move : moves)
        if (MoveText(move) == text) return move;
    ADD_FAILURE() << "no legal move " << text << " in\n" << ToText(position);
    return {};
}

// Takes the position by value, so the caller's stays as it was and one start can serve several
// cases. Each result is also checked for soundness.
Position After(Position position, const std::string& move) {
    Apply(position, Find(position, move));
    EXPECT_TRUE(position.Sound()) << ToText(position);
    return position;
}

// A waste card on a black four, a king for the empty column, a card for the clubs' foundation, and
// cards that fit nowhere.
const char* const kMixed =
    "foundations 2 0 0 0\n"
    "column HA | S9 H8\n"
    "column | D9\n"
    "column |\n"
    "column S2 | SK\n"
    "column | C3\n"
    "column C4 | H5\n"
    "column C5 | S4\n"
    "waste H3";

// Runs that move whole or from a card inside, and a foundation whose top fits a column.
const char* const kRuns =
    "foundations 0 9 0 0\n"
    "column | SJ H10 S9\n"
    "column | DJ\n"
    "column | CJ\n"
    "column | D10\n"
    "column | CQ\n"
    "column | S10\n"
    "column | C2\n"
    "waste HJ";
}  // namespace

// In kRuns the ten of hearts moves with the nine of spades onto the jack of clubs, while the nine
// alone goes onto the ten of diamonds. The jack of hearts cannot go home: its foundation stands at
// nine and the ten is covered. Draw is expected in both positions, restack in neither.
TEST(Rules, ListsEveryLegalMoveAndNoOther) {
    struct Case {
        const char* text;
        std::vector<std::string> moves;
    };
    const Case cases[] = {
        {kMixed,
         {"draw", "H3 waste -> column 6", "SK column 3 -> column 2", "C3 column 4 -> foundation",
          "S4 column 6 -> column 5"}},
        {kRuns,
         {"draw", "HJ waste -> column 4", "H10 column 0 -> column 2", "S9 column 0 -> column 3",
          "DJ column 1 -> column 4", "D10 column 3 -> column 2", "S10 column 5 -> column 1",
          "H9 foundation -> column 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> expected = c.moves;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(MoveTexts(PositionOf(c.text)), expected);
    }
}

TEST(Rules, MovesCarryTheirRunAndTurnUpWhatTheyUncover) {
    const Position mixed = PositionOf(kMixed);
    const Position runs = PositionOf(kRuns);
    struct Case {
        // A reference, so the positions must outlive the table of cases. A move may appear twice,
        // once for the column it leaves and once for the one it reaches.
        const Position& from;
        const char* move;
        int column;
        const char* columnAfter;  // as PositionText writes it
    };
    const Case cases[] = {
        {mixed, "S4 column 6 -> column 5", 5, "column C4 | H5 S4"},
        {mixed, "S4 column 6 -> column 5", 6, "column | C5"},
        {mixed, "SK column 3 -> column 2", 2, "column | SK"},
        {mixed, "SK column 3 -> column 2", 3, "column | S2"},
        {mixed, "H3 waste -> column 6", 6, "column C5 | S4 H3"},
        {runs, "H10 column 0 -> column 2", 0, "column | SJ"},
        {runs, "H10 column 0 -> column 2", 2, "column | CJ H10 S9"},
        {runs, "H9 foundation -> column 5", 5, "column | S10 H9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        const std::string text = ToText(After(c.from, c.move));
        std::istringstream lines(text);
        std::string line;
        // Column 5 is the seventh line of the text, so the loop reads seven lines and keeps the
        // last.
        for (int i = 0; i <= c.column + 1; ++i) std::getline(lines, line);  // the foundations come first
        EXPECT_EQ(line, c.columnAfter);
    }
    // Index 1 is hearts: taking the nine back leaves the foundation at eight. Index 0 is clubs,
    // which the three raises from two.
    EXPECT_EQ(After(runs, "H9 foundation -> column 5").foundations[1], 8);
    EXPECT_EQ(After(mixed, "C3 column 4 -> foundation").foundations[0], 3);
    // The three was the column's only card, so there is nothing to turn up.
    EXPECT_TRUE(After(mixed, "C3 column 4 -> foundation").columns[4].Empty());
}

// Only the diamonds from the jack up are left, stocked as queen, king, jack. The jack, drawn last,
// is the first that can go home, so the stock must be turned back before the queen and king can
// follow.
TEST(Rules, TheStockIsDrawnInOrderAndTurnedBackWithoutLimit) {
    Position position = PositionOf(
        "foundations 13 13 13 10\ncolumn |\ncolumn |\ncolumn |\ncolumn |\ncolumn |\ncolumn |\ncolumn |\n"
        "stock DQ DK DJ");
    // Counts whole move texts, so the result is 1 when the move is offered once and 0 when it is
    // not.
    auto count = [](const Position& p, const char* text) {
        const std::vector<std::string> moves = MoveTexts(p);
        return std::count(moves.begin(), moves.end(), text);
    };
    EXPECT_EQ(count(position, "draw"), 1);
    // Nothing has been drawn yet, so there is no waste to turn back.
    EXPECT_EQ(count(position, "restack"), 0);
    for (const char* top : {"DQ", "DK", "DJ"}) {
        position = After(position, "draw");
        EXPECT_EQ(CardName(position.talon.WasteTop()), top);
    }
    position = After(position, "DJ waste -> foundation");
    // The jack has left the waste, which uncovers the king drawn before it.
    EXPECT_EQ(CardName(position.talon.WasteTop()), "DK");
    // Nothing left to draw: the waste goes back, in the order it was drawn.
    EXPECT_EQ(count(position, "restack"), 1);
    EXPECT_EQ(count(position, "draw"), 0);
    position = After(position, "restack");
    EXPECT_TRUE(position.talon.WasteEmpty());
    position = After(position, "draw");
    EXPECT_EQ(CardName(position.talon.WasteTop()), "DQ");
    // The queen goes home on the jack, leaving the waste empty; the next draw brings up the king,
    // the last card.
    position = After(After(position, "DQ waste -> foundation"), "draw");
    position = After(position, "DK waste -> foundation");
    EXPECT_TRUE(position.Won());
    // The talon is empty now, so neither move is offered; a sum of zero means both counts are
    // zero.
    EXPECT_EQ(count(position, "draw") + count(position, "restack"), 0);
}

TEST(Rules, TextRoundTripsAndRefusesUnsoundPositions) {
    const Position mixed = PositionOf(kMixed);
    std::string error;
    const std::optional<Position> again = FromText(ToText(mixed), error);
    // Stops the test here on a failed parse, because the next line dereferences the result.
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(*again, mixed);

    std::string text = ToText(mixed);
    // Each pair swaps one piece of the sound text for a broken one. The first must match what
    // ToText writes exactly: if it is not found, replace is given npos and throws
    // std::out_of_range.
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"| S9 H8", "| H8 S9"},  // run out of order
          {"column | D9", "column | D9 D9"},                          // a card twice
          {"column | C3", "column C3 |"}})                            // a hidden top
    {
        // Starts from a fresh copy each time, so each refusal comes from one change alone.
        std::string broken = text;
        broken.replace(broken.find(from), from.size(), to);
        EXPECT_FALSE(FromText(broken, error)) << broken;
    }
}
