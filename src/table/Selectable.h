#pragma once
// The card record, on every card object and on every base object (column, foundation, stock). On a
// card it says which card it is and where it lies; on a foundation base it mirrors that foundation's
// top card; the other bases keep what the scene gave them. Its fields are those of SelectableState.

#include <string>

#include "platform/engine/Component.h"
#include "table/SelectableSnapshot.h"
#include "table/SelectableState.h"

class Selectable : public engine::Behaviour<Selectable>, public SelectableState {
  public:
    // A card object reads its suit and value from its name; base objects are left alone.
    void Start() override;
    SelectableSnapshot ShallowCopy() const;

  private:
    std::string valueString;
};
