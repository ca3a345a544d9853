#pragma once
// A quick proof that a position is lost, by cards that can never leave their columns. Take a set of
// column cards that never lose a card from beneath them while the others of the set do not: a card
// beneath one of them is never a column's top and never goes home. A card of the set goes home only
// as its column's top once the lower cards of its suit are home, so not while a card of the set lies
// on it, nor while one of those lower cards is in the set or beneath one of its cards. It loses cards beneath
// it only when it or a face-up card beneath it moves and takes the cards above along, and that from the
// column's first card loses nothing: every other one of them needs a place, a card of the rank above in the
// other colour, on a column's top (or, a king, an empty column, which cannot be held). When all those
// places lie beneath cards of the set, none of them can ever be the first to move. A place off the
// columns (in the talon or on its foundation, no king) counts as beneath the set too when both of its
// own places do, or when it lies on its foundation under such a card: it can enter a column only onto
// one of them.

#include "solver/Position.h"

namespace solver {

bool HasBuriedCard(const Position& position);

}  // namespace solver
