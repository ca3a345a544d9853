/*
 * Start finds the card's face once, by its object's name; Update then reads the card's Selectable
 * record to show face or back, and compares names with the selected card to tint it.
 */
#include "table/UpdateSprite.h"

#include "platform/engine/Scene.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

void UpdateSprite::Start() {
    const Solitaire::CardList names = Solitaire::GenerateDeck();
    solitaire = scene().FindObjectOfType<Solitaire>();
    userInput = TableInputRef::Find(scene());
    if (const Solitaire* table = solitaire.Get())
        for (std::size_t n = 0; n < names.size(); ++n)
            if (names[n] == gameObject().name) {
                // cardFaces follows GenerateDeck's order, so the index of the name is the index of
                // its face. A name outside the deck leaves cardFace unchanged.
                cardFace = table->cardFaces[n];
                break;
            }
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    selectable = GetComponent<Selectable>();
}

void UpdateSprite::Update() {
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    const Selectable* record = selectable.Get();
    if (!renderer || !record) return;
    renderer->sprite = record->faceUp ? cardFace : cardBack;
    const TableInput* input = userInput.Get();
    const engine::GameObject* selected = input ? input->SelectedCard() : nullptr;
    if (!selected) return;
    renderer->color = selected->name == gameObject().name ? kHighlight : engine::Color::White();
}
