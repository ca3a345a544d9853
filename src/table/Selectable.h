#pragma once
// The card record, on every card object and on every base object (column, foundation, stock). On a
// card it says which card it is and where it lies; on a foundation base it mirrors that foundation's
// top card; the other bases keep what the scene gave them. Its fields are those of SelectableState.

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "table/SelectableSnapshot.h"
#include "table/SelectableState.h"

class Selectable : public engine::Behaviour<Selectable>, public SelectableState {
  public:
    // A card object reads its suit and value from its name; base objects are left alone.
    void Start() override;
    // Sets suit and value from the card's name at once, as Start will: a card made by a draw can then be
    // judged by a move in the same frame (a redo right after the redo of that draw).
    void ReadName();
    SelectableSnapshot ShallowCopy() const;
    // The value a value text names (1 to 13), or 0 for none.
    static int ValueOf(std::string_view text);

  private:
    std::string valueString;
};
