#pragma once
// The table as one comparable picture, so that a test can say "the undo restored it exactly" and a
// failure names what differs: the column, waste and stock lists, the stock's counters and picture, every
// card's pile, record and resting place, and the foundation records. Left out are what the undo never
// takes back: draw orders, myzOffset, the Location copied into a foundation record.

#include <map>
#include <string>

namespace test_support {

class GameSceneEngine;

struct TableState {
    std::map<std::string, std::string> facts;

    static TableState Of(GameSceneEngine& game);
    // The same without the depth of the waste's cards: it follows myzOffset, which the undo of a draw
    // does not take back, so a draw played again lays its card nearer than the first time. A card of
    // the stock keeps that depth on the pile it moves to, so for those cards it is left out everywhere.
    static TableState WithoutWasteDepthOf(GameSceneEngine& game);
    // One line per fact that differs: "key: this | other".
    std::string Diff(const TableState& other) const;
    bool operator==(const TableState& other) const { return facts == other.facts; }
};

}  // namespace test_support
