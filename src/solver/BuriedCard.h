#pragma once
// A quick proof that a position is lost, by cards that can never leave their columns. A card (no
// king) face down, or the lowest face up, above a lower card of its own suit cannot go home before that
// card, which cannot leave from under it: it must first move onto a column, onto a card of the rank
// above in the other colour (no run from further down can carry it). When
// each such card of a set has both of those places beneath itself or beneath another card of the set,
// none of them can ever be the first to leave, and none goes home.

#include "solver/Position.h"

namespace solver {

bool HasBuriedCard(const Position& position);

}  // namespace solver
