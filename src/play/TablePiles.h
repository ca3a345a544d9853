#pragma once
// Reads the live table as piles for the keyboard: a column's cards in order (its listed cards and the
// run hanging from the last of them), the object a focus names, and where that pile lies on the table.
// Reading allocates nothing once its scratch list has grown to a column's length.

#include <vector>

#include "platform/engine/Math.h"
#include "play/PileFocus.h"

namespace engine {
class GameObject;
}
class Solitaire;

class TablePiles {
  public:
    explicit TablePiles(const Solitaire& table) : table_(table) {}

    // Column `column`'s cards, the lowest first, into `cards` (emptied first).
    void ColumnCards(int column, std::vector<engine::GameObject*>& cards) const;
    PileFocus::Shape Shape(std::vector<engine::GameObject*>& scratch) const;

    // The card the focus names: a column's focused card, the waste's top card, a foundation's top card
    // (none for an empty waste or foundation, nor for the stock).
    engine::GameObject* Card(const PileFocus& focus, std::vector<engine::GameObject*>& scratch) const;
    // What a card is put on when it is dropped on the focused pile, as a drop on the pile's face would
    // choose: its top card, or its base when it is empty. None for the stock and the waste, which take
    // no card.
    engine::GameObject* DropTarget(const PileFocus& focus, std::vector<engine::GameObject*>& scratch) const;
    // The pile's own place: its base, or for the waste the place under the stock where its cards lie.
    engine::Vec3 Place(const PileFocus& focus) const;
    // Whether `card` still lies in the focused pile, as the focus left it.
    bool Holds(const PileFocus& focus, const engine::GameObject& card) const;

  private:
    engine::GameObject* FoundationTop(int foundation) const;
    const Solitaire& table_;
};
