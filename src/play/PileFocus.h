#pragma once
// Where the keyboard's focus lies on the table, and how the arrow keys move it: a plain value, apart
// from the scene. The top row runs stock, waste, the four foundations; below lie the seven columns, in
// which the focus rests on one of the face-up cards, counted from the top of the pile (0: the card
// nothing lies on). Entering a column always lands on its top card; Up walks into the run towards its
// first face-up card and from there up to the pile above the column. While a card is held only whole
// piles are chosen: the card goes onto a pile, never into a run.

#include <array>

enum class Pile { Stock, Waste, Foundation, Column };
enum class FocusMove { Left, Right, Up, Down };

struct PileFocus {
    Pile pile = Pile::Column;
    int index = 0;  // the foundation (0 to 3) or the column (0 to 6)
    int depth = 0;  // in a column: face-up cards between the focused one and the top of the pile

    static constexpr int kColumns = 7;
    static constexpr int kFoundations = 4;
    // The focusable cards of each column: its face-up cards, or 1 for a pile whose top is face down,
    // 0 for an empty column (its base is focused).
    using Shape = std::array<int, kColumns>;

    // The focus after one arrow key.
    PileFocus Moved(FocusMove move, const Shape& shape, bool holding) const;
    // The column that lies under this pile (the stock over 0, the waste over 1, foundation k over 3 + k).
    int ColumnBelow() const;

    friend bool operator==(const PileFocus&, const PileFocus&) = default;

  private:
    // Place in the top row: stock 0, waste 1, foundations 2 to 5.
    int TopSlot() const;
    static PileFocus AtTopSlot(int slot);
    static PileFocus AboveColumn(int column);
};
