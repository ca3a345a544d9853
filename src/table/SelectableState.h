#pragma once
// The values of a card record (Selectable), apart from the scene: what a snapshot of it keeps.

#include <string>

#include "platform/engine/Math.h"

struct SelectableState {
    // On a card: it lies on a foundation. On a foundation base: always true.
    bool top = false;
    // A card's suit letter; a foundation base's top card's suit, none while empty.
    std::string suit;
    // A card's value, 1 (ace) to 13 (king); a foundation base's top card's value, 0 while empty.
    int value = 0;
    // The column (0 to 6) or foundation (0 to 3) the card lies in; a base's own index.
    int row = 0;
    bool faceUp = false;
    // The card lies on the waste.
    bool inDeckPile = false;
    // Where the card rests in its pile, local to its parent.
    engine::Vec3 Location;
};
