/*
 * Loads the sheet the preference selects into the table, then gives the cards on display their new
 * faces. LoadFaces has to run first, because the loop reads the table's cardFaces.
 */
#include "table/DeckColours.h"

#include "platform/engine/Engine.h"
#include "table/Solitaire.h"
#include "table/UpdateSprite.h"

void DeckColours::Start() { Apply(); }

bool DeckColours::FourColour() const { return engine().prefs().GetInt(kFourColourKey) != 0; }

void DeckColours::Apply() {
    Solitaire* table = scene().FindObjectOfType<Solitaire>();
    if (!table) return;
    table->LoadFaces(FourColour() ? fourColourSheet : twoColourSheet);
    const Solitaire::CardList names = Solitaire::GenerateDeck();
    // The index of a name in the deck is also the index of its face; a display with another name
    // keeps its face.
    for (UpdateSprite* display : scene().FindObjectsOfType<UpdateSprite>())
        for (std::size_t n = 0; n < names.size(); ++n)
            if (names[n] == display->gameObject().name) display->cardFace = table->cardFaces[n];
}
