// The arrow keys' walk over the piles, as a table: the top row in its order with the gap over column 2,
// the way down into a column's top card and up through its face-up run, and the whole piles a held
// card is carried between.

#include <gtest/gtest.h>

#include <string>

#include "play/PileFocus.h"

namespace {
using F = PileFocus;
using M = FocusMove;

// Columns 0..6: empty, one face-up card, a run of three, one face-down top, a run of five, two, one.
constexpr F::Shape kShape{0, 1, 3, 1, 5, 2, 1};

const F kStock{Pile::Stock, 0, 0};
const F kWaste{Pile::Waste, 0, 0};
F Foundation(int k) { return {Pile::Foundation, k, 0}; }
F Column(int c, int depth = 0) { return {Pile::Column, c, depth}; }

std::string Text(const F& f) {
    const char* names[] = {"stock", "waste", "foundation", "column"};
    return std::string(names[static_cast<int>(f.pile)]) + " " + std::to_string(f.index) + " depth " +
           std::to_string(f.depth);
}

struct Case {
    F from;
    M move;
    bool holding;
    F to;
};
}  // namespace

TEST(PileFocus, ArrowKeysWalkThePilesAsLaidOut) {
    const Case cases[] = {
        // The top row: stock, waste, the four foundations; it stops at both ends.
        {kStock, M::Right, false, kWaste},
        {kWaste, M::Right, false, Foundation(0)},
        {Foundation(2), M::Right, false, Foundation(3)},
        {Foundation(3), M::Right, false, Foundation(3)},
        {Foundation(0), M::Left, false, kWaste},
        {kStock, M::Left, false, kStock},
        {kWaste, M::Up, false, kWaste},
        // Down from the top row lands on the top card of the column beneath.
        {kStock, M::Down, false, Column(0)},
        {kWaste, M::Down, false, Column(1)},
        {Foundation(0), M::Down, false, Column(3)},
        {Foundation(3), M::Down, false, Column(6)},
        // Along the columns: always onto the top card, stopping at both ends.
        {Column(2, 2), M::Right, false, Column(3)},
        {Column(4, 3), M::Left, false, Column(3)},
        {Column(0), M::Left, false, Column(0)},
        {Column(6), M::Right, false, Column(6)},
        // Up walks into the face-up run, then leaves it for the pile above the column.
        {Column(4, 0), M::Up, false, Column(4, 1)},
        {Column(4, 3), M::Up, false, Column(4, 4)},
        {Column(4, 4), M::Up, false, Foundation(1)},
        {Column(1), M::Up, false, kWaste},
        {Column(2, 2), M::Up, false, kWaste},  // nothing lies over column 2: the waste is nearest
        {Column(0), M::Up, false, kStock},     // an empty column leaves at once
        {Column(3), M::Up, false, Foundation(0)},
        // Down walks back towards the top card and stops there.
        {Column(4, 2), M::Down, false, Column(4, 1)},
        {Column(4, 0), M::Down, false, Column(4, 0)},
        // A depth the column no longer has (the table changed) counts from its first face-up card.
        {Column(5, 7), M::Up, false, Foundation(2)},
        {Column(5, 7), M::Down, false, Column(5, 0)},
        // Holding a card, only whole piles are chosen.
        {Column(4), M::Up, true, Foundation(1)},
        {Column(4), M::Down, true, Column(4)},
        {kWaste, M::Down, true, Column(1)},
        {Column(2), M::Right, true, Column(3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from.Moved(c.move, kShape, c.holding), c.to)
            << Text(c.from) << " move " << static_cast<int>(c.move) << (c.holding ? " holding" : "")
            << " gave " << Text(c.from.Moved(c.move, kShape, c.holding));
}

TEST(PileFocus, EveryFaceUpCardCanBeReachedFromTheStock) {
    // Down to the first column, right along the columns, then up every column's run.
    for (int column = 0; column < F::kColumns; ++column) {
        F at = kStock.Moved(M::Down, kShape, false);
        for (int i = 0; i < column; ++i) at = at.Moved(M::Right, kShape, false);
        ASSERT_EQ(at, Column(column)) << column;
        for (int depth = 1; depth < kShape[static_cast<std::size_t>(column)]; ++depth) {
            at = at.Moved(M::Up, kShape, false);
            EXPECT_EQ(at, Column(column, depth));
        }
    }
}
