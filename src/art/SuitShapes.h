#pragma once
// The four suit symbols as solid outlines, drawn to fit a square of the given size.

#include "platform/render/Path.h"

namespace engine {

// In the order of the card names: clubs, hearts, spades, diamonds.
enum class Suit { Clubs, Hearts, Spades, Diamonds };

bool IsRed(Suit suit);

// The symbol centred on `centre`, `size` units tall (and at most as wide); a negative size turns it
// half round. Fill with FillRule::NonZero.
Path SuitShape(Suit suit, Point centre, float size);

}  // namespace engine
