#pragma once
// A quick proof that a position is lost, by cards that can never leave their columns. Take a set of
// cards (no aces, no kings), each face down or the lowest face up, so that nothing beneath one can move
// while it stays. Each card of the set must leave either home, which needs every lower card of its suit
// gone first, or onto a column, onto a card of the rank above in the other colour (no run from further
// down can carry it). When for each card of the set a lower card of its suit is in the set or beneath
// one of its cards, and both of its places lie beneath cards of the set, none of them can ever be the
// first to leave, and none goes home. A place off the columns (in the talon or on its foundation, no
// king) counts as beneath the set too when both of its own places do: it can enter a column only onto
// one of them.

#include "solver/Position.h"

namespace solver {

bool HasBuriedCard(const Position& position);

}  // namespace solver
