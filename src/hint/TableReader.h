#pragma once
// Reads the solver's model from the game: from a new game's lists, or from the live table (the column
// lists with the card objects that hang from them, the foundation records, the waste and the stock).
// The live table is read only when it is a position of standard Klondike: dealt out, nothing in
// flight between piles, every card once, each column a pile of face-down cards under one face-up run
// with no card carrying two others. Anything else is no position the solver may advise on.

#include <optional>

#include "solver/Position.h"
#include "table/Solitaire.h"

class TableReader {
  public:
    static solver::Position FromDeal(const Solitaire::Deal& deal);
    // The table's position, or nothing when it is none the model covers.
    static std::optional<solver::Position> FromTable(const Solitaire& table);
};
