#pragma once
// A 64-bit key of a position for the search's table of visited positions. Two positions that differ
// only in the order of their columns, or in how far the stock has been drawn, get the same key: with
// the waste turned back without limit, every talon card can be brought up again in the same order,
// so neither changes what can still be won.

#include <cstdint>

#include "solver/Move.h"
#include "solver/Position.h"

namespace solver {

std::uint64_t CanonicalHash(const Position& position);
// What a legal move does to the key, without playing it: the key after the move is the key before it
// exclusive-or this.
std::uint64_t KeyChange(const Position& before, const Move& move);

}  // namespace solver
