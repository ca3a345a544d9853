/*
 * Places the top row's objects from the stored preference, then mirrors the waste about the stock
 * by negating each card's local x and its Location's x.
 */
#include "table/TableLayout.h"

#include "platform/engine/Engine.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

void TableLayout::Start() { Apply(); }

bool TableLayout::LeftHanded() const { return engine().prefs().GetInt(kLeftHandedKey) != 0; }

void TableLayout::Apply() {
    const bool left = LeftHanded();
    for (const Place& place : places)
        if (engine::GameObject* object = place.object.Get())
            object->localPosition = left ? place.leftHanded : place.rightHanded;
    if (Solitaire* table = scene().FindObjectOfType<Solitaire>()) TurnWaste(*table, left ? -1.0f : 1.0f);
}

void TableLayout::TurnWaste(Solitaire& table, float side) {
    // Negating twice would put the cards back, so a second pass for the same side must do nothing.
    if (table.wasteSide == side) return;
    table.wasteSide = side;
    engine::GameObject* stock = table.deckButton.Get();
    if (!stock) return;
    engine::Tween& tween = engine().tween();
    for (engine::GameObject* card : stock->children()) {
        if (card->tag != "Card") continue;
        Selectable* record = card->GetComponent<Selectable>();
        const bool flying = tween.IsTweening(*card);
        card->localPosition.x = -card->localPosition.x;
        if (!record) continue;
        record->Location.x = -record->Location.x;
        // The running tween was started towards the old side, so the card gets a new one to the
        // mirrored Location.
        if (flying) tween.MoveLocal(*card, record->Location, Solitaire::kartharakethizi);
    }
}
