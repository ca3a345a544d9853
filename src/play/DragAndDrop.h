#pragma once
// Turns pointer events on a card's (or an empty base's) hit box into play: a press selects and lifts
// the card with the cards on it, a drag makes it follow the pointer, a release is a tap (the card is
// offered to the foundations) or a drop on the pile nearest the viewer under the pointer, which the
// move rules accept or the card flies back. The player is ignored while the game plays itself out or
// the menu's pause is on.
//
// With the setting "keepgraboffset" on, a dragged card keeps the distance from the pointer at which it
// was pressed; else its centre follows the pointer. With "forgivingdrop" on, a card let go over no pile
// goes to the pile that takes it and that its face overlaps most (ForgivingDrop) instead of flying back.
//
// A press the component refuses leaves the drag and the release of that press without effect, and a
// held card whose release ends early still gets its hit boxes back (and flies home if it was dragged),
// so that no card is ever left untouchable or astray.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "play/PauseState.h"

class Selectable;
class Solitaire;
class UserInput;

namespace engine {
class BoxCollider2D;
}

class DragAndDrop : public engine::Behaviour<DragAndDrop> {
  public:
    static constexpr float kDragThreshold = 10;  // screen pixels

    engine::Ref<UserInput> myInput;

    void Start() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

  private:
    engine::Ref<Selectable> selectable;
    engine::Ref<Solitaire> solitaire;
    engine::InterfaceRef<PauseState> uibuttons;
    bool dragging = false;
    float mouseDistance = 0;
    engine::Vec3 lastPosition;
    engine::Vec2 grabOffset;  // the card's centre from the pointer, in world units, while held
    bool trackMouse = false;

  public:
    // The drop candidates of the current release, nearest the viewer first.
    std::vector<engine::Ref<Selectable>> selectedcards;
    int index = 0;

  private:
    bool Ignored() const;
    // Where the card's centre stays from the pointer while it is dragged: nothing unless the setting asks.
    engine::Vec2 GrabOffset(engine::Vec2 screenPoint) const;
    // A press that must not reach the rules: a base that cards lie on, or a waste card under the top.
    bool Covered() const;
    void SetHitBoxes(bool on);
    // Gives a held card its hit boxes back when its release ends early, flying it home if it moved.
    void LetGo();
    void FlyBack(const Selectable& record);
    // Chooses the drop target under the pointer and lets the rules move the card or fly it back.
    void Drop(engine::Vec2 screenPoint, const Selectable& moving);
    void CleanUp();

    bool pressRefused = false;
    bool held = false;                         // the press took the hit boxes of the object's subtree off
    std::vector<engine::BoxCollider2D*> hits;  // reused between releases
};
