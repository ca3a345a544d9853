/*
 * Carries one press of the pointer through to a move: the press selects the object, switches its
 * hit boxes off and stores its draw order; drags add up the pointer's travel and move a card; the
 * release weighs that travel against kDragThreshold to tell a tap from a drop. pressRefused and
 * held hand the outcome of the press on to the later events. The moves are decided by UserInput,
 * which gets the card through slot1 and is asked by AutoStack or DropOnto. A drop it turns down
 * ends in a tween back to the card's Location.
 */
#include "play/DragAndDrop.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "play/ForgivingDrop.h"
#include "play/PlaySettings.h"
#include "play/UserInput.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

namespace {
using engine::GameObject;

const Selectable* RecordOf(const GameObject* object) {
    return object ? object->GetComponent<Selectable>() : nullptr;
}

// Direct children are enough: a pile's cards hang one from another, so a base that has cards holds
// the first of them itself.
bool CarriesCard(const GameObject& object) {
    return std::any_of(object.children().begin(), object.children().end(),
                       [](const GameObject* child) { return child->tag == "Card"; });
}
}  // namespace

void DragAndDrop::Start() {
    myInput = scene().FindObjectOfType<UserInput>();
    solitaire = scene().FindObjectOfType<Solitaire>();
    uibuttons = engine::InterfaceRef<PauseState>::Find(scene());
    selectable = GetComponent<Selectable>();
}

// A missing UserInput counts as ignored, a missing menu as not paused. The handlers use myInput
// unchecked once this has returned false.
bool DragAndDrop::Ignored() const {
    const UserInput* input = myInput.Get();
    const PauseState* menu = uibuttons.Get();
    return !input || input->gameOver || (menu && menu->Paused());
}

bool DragAndDrop::Covered() const {
    const GameObject& self = gameObject();
    if (self.tag == "Top" || self.tag == "Bottom") return CarriesCard(self);
    const Selectable* record = selectable.Get();
    return record && record->inDeckPile && myInput->Blocked(self);
}

void DragAndDrop::OnPointerDown(const engine::PointerEvent& event) {
    // Set afresh by each press, because the drags and the release that follow go by it.
    pressRefused = Ignored();
    const Selectable* record = selectable.Get();
    // A face-down card leaves here with pressRefused still false, so its release can still reach
    // the Card() call in OnPointerUp.
    if (pressRefused || !record || !record->faceUp) return;
    pressRefused = Covered();
    if (pressRefused) return;

    GameObject& self = gameObject();
    if (self.tag == "Top")
        myInput->Top(self);
    else if (self.tag == "Bottom")
        myInput->Bottom(self);
    // Looked at again because Top() or Bottom() may have run in between.
    if (!record->faceUp) return;

    myInput->slot1 = self;
    trackMouse = true;
    lastPosition = {event.position.x, event.position.y, 0};
    grabOffset = GrabOffset(event.position);
    // With the carried run's boxes off, the point query at the release is meant to find the piles
    // beneath instead of the run itself.
    SetHitBoxes(false);
    held = true;
    // Must be read before BringRunToFront, since the release writes this value back as the card's
    // resting order.
    if (const auto* sprite = GetComponent<engine::SpriteRenderer>()) index = sprite->sortingOrder;
    if (solitaire) solitaire->BringRunToFront(self);
}

void DragAndDrop::OnDrag(const engine::PointerEvent& event) {
    if (pressRefused || Ignored()) return;
    if (trackMouse) {
        // Sums the path, not the distance from the press: 6 pixels out and 6 back make 12, which
        // is over the threshold of 10 and so a drag.
        mouseDistance += (event.position - engine::Vec2{lastPosition.x, lastPosition.y}).Length();
        lastPosition = {event.position.x, event.position.y, 0};
    }
    if (mouseDistance > kDragThreshold) dragging = true;
    const Selectable* record = selectable.Get();
    const engine::Camera* camera = engine().mainCamera();
    GameObject& self = gameObject();
    // Only cards follow the pointer: a pressed base stays where the table has it.
    if (!record || !record->faceUp || !dragging || self.tag != "Card" || !camera) return;
    const engine::Vec3 world = camera->ScreenToWorldPoint({event.position.x, event.position.y, 0});
    // The card keeps its own z; the pointer sets x and y alone.
    self.SetWorldPosition({world.x + grabOffset.x, world.y + grabOffset.y, self.WorldPosition().z});
}

// World units from pointer to card centre. Pressed at (1.5, 2.75), a card at (2, 3) gives (0.5,
// 0.25); with the pointer then at (4, 1) it is placed at (4.5, 1.25).
engine::Vec2 DragAndDrop::GrabOffset(engine::Vec2 screenPoint) const {
    const engine::Camera* camera = engine().mainCamera();
    if (!camera || engine().prefs().GetInt(PlaySettings::kKeepGrabOffsetKey) == 0) return {};
    const engine::Vec3 pointer = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    const engine::Vec3 card = gameObject().WorldPosition();
    return {card.x - pointer.x, card.y - pointer.y};
}

void DragAndDrop::OnPointerUp(const engine::PointerEvent& event) {
    if (pressRefused) return;
    // The game may have ended or been paused since the press, so a held card is released without
    // asking the rules.
    if (Ignored()) return LetGo();
    const Selectable* r = myInput->slot1 ? RecordOf(myInput->slot1.Get()) : nullptr;
    if (!r || !r->faceUp) return LetGo();

    GameObject& self = gameObject();
    const Selectable* own = selectable.Get();
    const bool faceUp = own && own->faceUp;
    if (auto* sprite = GetComponent<engine::SpriteRenderer>(); sprite && faceUp) sprite->sortingOrder = index;
    // Has to come before CleanUp, which sets mouseDistance to zero.
    if (mouseDistance < kDragThreshold && faceUp) {
        // Only a card goes to the foundations; a pressed base has done its part at the press.
        if (self.tag == "Card") myInput->AutoStack(self);
        return CleanUp();
    }
    if (!faceUp) {
        myInput->Card(self);
        return LetGo();
    }
    // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
    log().Error("asdsadsa " + std::to_string(index));
    // Drop runs before CleanUp because CleanUp turns the hit boxes on again, and the carried cards
    // could then be found as their own target.
    if (self.tag == "Card") Drop(event.position, *r);
    CleanUp();
}

void DragAndDrop::Drop(engine::Vec2 screenPoint, const Selectable& moving) {
    selectedcards.clear();
    if (const engine::Camera* camera = engine().mainCamera()) {
        const engine::Vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
        engine::Physics2D::OverlapPointAll(scene(), {world.x, world.y}, hits);
        for (engine::BoxCollider2D* hit : hits)
            if (Selectable* record = hit->gameObject().GetComponent<Selectable>())
                selectedcards.emplace_back(record);
    }
    // Smaller z is nearer the viewer, so of hits at z -0.3 and -0.6 the second comes first and
    // becomes the target.
    std::stable_sort(selectedcards.begin(), selectedcards.end(), [](const auto& a, const auto& b) {
        return a->gameObject().WorldPosition().z < b->gameObject().WorldPosition().z;
    });
    // The forgiving search is tried only when nothing lies under the pointer; a pile that is hit
    // but refuses the card sends it back at once.
    if (selectedcards.empty()) {
        GameObject* forgiven = engine().prefs().GetInt(PlaySettings::kForgivingDropKey) != 0 && solitaire
                                   ? ForgivingDrop::Target(*myInput, *solitaire, gameObject())
                                   : nullptr;
        if (!forgiven || !myInput->DropOnto(*forgiven)) FlyBack(moving);
        return;
    }

    if (!myInput->DropOnto(selectedcards.front()->gameObject())) FlyBack(moving);
}

// Location is used as a position local to the parent, hence MoveLocal.
void DragAndDrop::FlyBack(const Selectable& record) {
    engine().tween().MoveLocal(gameObject(), record.Location, Solitaire::kartharakethizi);
}

void DragAndDrop::SetHitBoxes(bool on) {
    gameObject().ForEachInSubtree([on](GameObject& o) {
        if (auto* box = o.GetComponent<engine::BoxCollider2D>()) box->enabled = on;
    });
}

// Does nothing unless the press got as far as lifting the object, so early exits of the release
// can call it freely.
void DragAndDrop::LetGo() {
    if (!held) return;
    SetHitBoxes(true);
    if (const Selectable* own = selectable.Get(); own && dragging) FlyBack(*own);
    held = false;
}

void DragAndDrop::CleanUp() {
    selectedcards.clear();
    SetHitBoxes(true);
    dragging = false;
    mouseDistance = 0;
    held = false;
}
