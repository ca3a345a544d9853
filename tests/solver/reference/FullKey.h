#pragma once
// An exact key of a position reached from one root: two positions get the same key only when they
// differ in nothing but how far the stock has been drawn (with the waste turned back without limit,
// draws alone lead from either to the other). Nothing else is folded, not even the order of the
// columns, so that a table of these keys loses no position a search must see.
//
// It fits 128 bits because play changes so little: a column's face-down cards are always the root's
// first ones, the card on them is the root's next one, and a face-up run is told by its lowest card
// and, for each card above, which of the two suits of the other colour it is; the talon only loses
// cards, keeping their order; and the foundations hold the cards found nowhere else.

#include <array>
#include <cstdint>

#include "solver/Position.h"

namespace reference {

struct Key {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    friend bool operator==(const Key&, const Key&) = default;
};

class FullKey {
  public:
    // Throws std::invalid_argument for a root whose positions could need more than 128 bits.
    explicit FullKey(const solver::Position& root);
    // Never the zero key. The position must be one play can reach from the root.
    Key Of(const solver::Position& position) const;

  private:
    solver::Position root_;
    std::array<std::int8_t, solver::kCards> talonIndex_{};  // in the root's talon, -1 where none
};

}  // namespace reference
