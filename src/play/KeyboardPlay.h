#pragma once
// Play by keys: a focus that the arrow keys move over the piles, shown by a ring on the table, and the
// moves a pointer makes, through the same rules. Enter picks the focused card up with the cards on it
// (lifted, like a pressed card) and a second Enter puts it on the focused pile as a drop there would:
// the move rules take it, or it flies back. Put down on its own pile it is a tap, which offers it to
// the foundations; SendHome does that at once. The player is ignored, as by the pointer, while the game
// plays itself out or the menu's pause is on.
//
// The ring shows from the first key that plays and hides when the pointer goes down; a press of the
// pointer also puts a held card back. Following the focus each frame allocates nothing.

#include <vector>

#include "platform/engine/Component.h"
#include "play/PauseState.h"
#include "play/PileFocus.h"

class Solitaire;
class UserInput;
namespace engine {
class SpriteRenderer;
}

class KeyboardPlay : public engine::Behaviour<KeyboardPlay> {
  public:
    // Set by the scene: the ring's object, a picture of a card's size.
    engine::Ref<engine::GameObject> focusRing;

    void Start() override;
    void RemapReferences(const engine::ReferenceMap& copies) override;
    // A pointer press puts a held card back and hides the ring; the ring follows the focus.
    void Update() override;

    void Move(FocusMove move);
    // Enter or Space: on the stock a draw; else picks up the focused card, or puts the held one down.
    void Press();
    // The stock's draw, as a tap on it makes.
    void Draw();
    // Sends the focused (or held) card to the foundation that takes it, as a tap on it does.
    void SendHome();
    // Puts a held card back where it came from; false when none was held.
    bool PutBack();

    const PileFocus& focus() const { return focus_; }
    bool Holding() const { return static_cast<bool>(held_); }
    bool RingShown() const { return shown_; }

  private:
    bool Ignored() const;
    void Show() { shown_ = true; }
    // The focused card's depth read back from the table, which may have changed since the last key.
    void Sync();
    void PickUp();
    void PutDown();
    // Gives the held card back its draw order and hit boxes; returns it (null when none is held).
    engine::GameObject* Release();
    void FlyBack(engine::GameObject& card);
    void SetHitBoxes(engine::GameObject& card, bool on);
    // Keeps the focused card while it stays in its pile; else the focus falls back to the pile's top.
    void FollowTable();
    void PlaceRing();

    engine::Ref<UserInput> input_;
    engine::Ref<Solitaire> table_;
    engine::InterfaceRef<PauseState> pause_;
    engine::Ref<engine::SpriteRenderer> ring_;
    PileFocus focus_{Pile::Stock, 0, 0};
    engine::Ref<engine::GameObject>
        focused_;  // the focused card; none for a base, the stock, the waste's place
    engine::Ref<engine::GameObject> held_;
    PileFocus heldFrom_;
    int heldOrder_ = 0;
    bool shown_ = false;
    std::vector<engine::GameObject*> scratch_;  // a column's cards, reused
};
