#pragma once
// Draws a card: every frame its face or its back, as its record says, tinted while it is the selection.

#include "platform/engine/Component.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "table/TableInput.h"

class Selectable;
class Solitaire;

class UpdateSprite : public engine::Behaviour<UpdateSprite> {
  public:
    static constexpr engine::Color kHighlight{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    const engine::Sprite* cardFace = nullptr;
    const engine::Sprite* cardBack = nullptr;

    // Picks the face by the card's place in the canonical order and finds the companions.
    void Start() override;
    // Allocates nothing: one sprite assignment, one handle lookup, at most one name comparison.
    void Update() override;

  private:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<Selectable> selectable;
    engine::Ref<Solitaire> solitaire;
    TableInputRef userInput;
};
