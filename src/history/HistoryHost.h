#pragma once
// What the move history asks of the component that keeps it (the input component), so that history/
// includes nothing of play/: the records with their count, the play log, the last card of a run, the
// selection, and the move rules the undo goes back through. UserInput implements it.

#include <string>
#include <vector>

#include "history/MyHistory.h"

namespace engine {
class GameObject;
}

class HistoryHost {
public:
    // The records, oldest first (UserInput's AllCardHistory), and their number (HMoveCount).
    virtual std::vector<MyHistory>& HistoryRecords() = 0;
    virtual int& HistoryMoveCount() = 0;
    // The play log (ClickHistoryString).
    virtual std::string& PlayLog() = 0;
    // The last leaf of the card's subtree, depth first (XGetLastChildren), or null.
    virtual engine::GameObject* LastChildOf(engine::GameObject& card) = 0;
    // Makes the card the selection (slot1).
    virtual void Select(engine::GameObject* card) = 0;
    // The move rules, as a move of play uses them.
    virtual bool Stackable(const engine::GameObject& selected) const = 0;
    virtual void Stack(engine::GameObject& selected, bool IsHistoryMoveSetParent, bool IsHistoryClick) = 0;

protected:
    HistoryHost() = default;
    HistoryHost(const HistoryHost&) = default;
    HistoryHost& operator=(const HistoryHost&) = default;
    ~HistoryHost() = default;
};
