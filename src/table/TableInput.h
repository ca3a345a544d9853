#pragma once
// What the table asks of the player's input, so that table/ includes nothing of play/ or history/: the
// selection, the move count, and the recording of the table's own moves (a draw, a restack). UserInput
// implements it; the table finds it as the scene's component of this type.

#include "platform/engine/InterfaceRef.h"

namespace engine {
class GameObject;
}
class Solitaire;

class TableInput {
  public:
    // The selected card (UserInput's slot1), or null.
    virtual engine::GameObject* SelectedCard() const = 0;
    // The number of moves made (UserInput's HMoveCount).
    virtual int MoveCount() const = 0;
    // A card has just been drawn onto the waste under the stock base: it becomes the selection, and the
    // draw is recorded.
    virtual void CardDrawn(const Solitaire& table, engine::GameObject& card, engine::GameObject& stock) = 0;
    // The waste went back onto the stock: the restack is recorded.
    virtual void Restacked() = 0;

  protected:
    TableInput() = default;
    TableInput(const TableInput&) = default;
    TableInput& operator=(const TableInput&) = default;
    ~TableInput() = default;
};

// A handle on the scene's TableInput: null once its component has died.
using TableInputRef = engine::InterfaceRef<TableInput>;
