#pragma once
// One move of play on the model. Columns are 0 to 6, a foundation is named by its suit. A move
// between columns carries the run that starts at `card`; a move out of a column turns the card it
// uncovers face up, as the table does.

#include <cstdint>
#include <string>

#include "solver/Card.h"

namespace solver {

enum class MoveKind : std::uint8_t {
    Draw,     // the stock's next card onto the waste
    Restack,  // the waste turned back into the stock
    WasteToFoundation,
    WasteToColumn,       // to: the column
    ColumnToFoundation,  // from: the column
    ColumnToColumn,      // from, to: the columns; card: the lowest card of the run
    FoundationToColumn,  // from: the suit; to: the column
};

struct Move {
    MoveKind kind = MoveKind::Draw;
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    Card card = 0;

    friend bool operator==(const Move&, const Move&) = default;
};

// "draw", "restack", "H5 waste -> foundation", "SK column 2 -> column 4", ...
std::string MoveText(const Move& move);

}  // namespace solver
