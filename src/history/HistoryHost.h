#pragma once
// What the move history asks of the component that keeps it (the input component), so that history/
// includes nothing of play/: the records with their count, the play log, the last card of a run, the
// selection, and the move rules the undo goes back through. UserInput implements it.

#include <string>
#include <vector>

#include "history/MyHistory.h"
#include "history/UndoneMove.h"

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
    // The moves the undo took back, for the redo (RedoHistory), and the two ways a player's move is
    // made, by which the redo plays them again: a tap on the stock, and the selection dropped onto a
    // target (false when that is no move).
    virtual std::vector<UndoneMove>& RedoRecords() = 0;
    virtual void TapStock() = 0;
    virtual bool DropOnto(engine::GameObject& target) = 0;

  protected:
    HistoryHost() = default;
    HistoryHost(const HistoryHost&) = default;
    HistoryHost& operator=(const HistoryHost&) = default;
    ~HistoryHost() = default;
};
