#pragma once
// Turns a model move into the scripted gesture that makes it on the table: a tap on the stock for a
// draw or a turn of the waste, a tap on a card that goes to its foundation (the table sends it home),
// and a drag of the card (with what lies on it) onto the top card of the target column, or onto the
// column's base when it is empty.

#include <string>

#include "solver/Move.h"
#include "solver/Position.h"

class GestureWriter {
  public:
    // The script line that makes `move` on the table that `position` reads.
    static std::string Gesture(const solver::Position& position, const solver::Move& move);
    // Game time after the gesture until every card it moved has come to rest, so that the next gesture
    // finds the cards where they lie: one flight of 0.4 s, two for a card sent to a foundation.
    static float SettleSeconds(const solver::Move& move);
};
