#pragma once
// The card record, on every card object and on every base object (column, foundation, stock). On a
// card it says which card it is and where it lies; on a foundation base it mirrors that foundation's
// top card; the other bases keep what the scene gave them.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "table/SelectableSnapshot.h"

class Selectable : public engine::Behaviour<Selectable> {
public:
    bool top = false;
    std::string suit;
    int value = 0;
    int row = 0;
    bool faceUp = false;
    bool inDeckPile = false;
    // Where the card rests in its pile, local to its parent.
    engine::Vec3 Location;

    // A card object reads its suit and value from its name; base objects are left alone.
    void Start() override;
    SelectableSnapshot ShallowCopy() const;

private:
    std::string valueString;
};
