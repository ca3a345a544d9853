#pragma once
// What must hold of the table between any two gestures, whatever was played: each of the 52 cards is a
// name in the stock without a card object, a name the running deal has yet to lay out, or exactly one
// live card object in a column, a foundation or the waste; the waste list names the stock base's cards
// in order; each card record agrees with the pile it lies in; the foundation records mirror their top
// cards; the piles are chains built by the rules; the move count is the history's length; and while
// the pointer is up, every card can be touched.

#include <string>
#include <vector>

namespace test_support {

class GameSceneEngine;

// The problems found, each as a sentence; empty when the table is sound.
std::vector<std::string> CheckTable(GameSceneEngine& game);

}  // namespace test_support
