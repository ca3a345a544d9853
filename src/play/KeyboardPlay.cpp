/*
 * Turns key commands into the calls a pointer would make on UserInput. focus_ names a pile and a
 * depth, while focused_ is the object found there through TablePiles: the card to pick up, or the
 * drop target while held_ is set. Commands first bring the two into line with the table, then act;
 * PickUp takes the hit boxes and draw order off the card and Release gives them back. Update runs
 * each frame, follows changes made by others and then places the ring.
 */
#include "play/KeyboardPlay.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/ReferenceMap.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "play/TablePiles.h"
#include "play/UserInput.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

namespace {
using engine::GameObject;

// A held card is raised this far (world units) over its place, as a pressed card is lifted.
constexpr float kLift = 0.12f;
// The ring lies this much nearer the viewer than what it surrounds.
constexpr float kRingNearer = 0.5f;
constexpr engine::Color kRingColour{1.0f, 0.85f, 0.2f, 1};
constexpr engine::Color kHoldingColour{0.35f, 0.9f, 1.0f, 1};
constexpr std::size_t kMostCardsInAColumn = 52;

const Selectable* RecordOf(const GameObject* object) {
    return object ? object->GetComponent<Selectable>() : nullptr;
}
}  // namespace

void KeyboardPlay::Start() {
    input_ = scene().FindObjectOfType<UserInput>();
    table_ = scene().FindObjectOfType<Solitaire>();
    pause_ = engine::InterfaceRef<PauseState>::Find(scene());
    ring_ = focusRing ? focusRing->GetComponent<engine::SpriteRenderer>() : nullptr;
    // Room is set aside once so that filling the list with a column of up to 52 cards needs no
    // allocation.
    scratch_.reserve(kMostCardsInAColumn);
    PlaceRing();
}

// Play sets these two after Start, so they are carried over to the copies here.
void KeyboardPlay::RemapReferences(const engine::ReferenceMap& copies) {
    copies.Remap(focused_);
    copies.Remap(held_);
}

bool KeyboardPlay::Ignored() const {
    const UserInput* input = input_.Get();
    const PauseState* menu = pause_.Get();
    return !input || !table_ || input->gameOver || (menu && menu->Paused());
}

// While a card is held focused_ is a drop target, so it is left alone. Outside the columns, or
// when the card has left its pile, the card is looked up again from focus_.
void KeyboardPlay::Sync() {
    if (!table_ || held_) return;
    const TablePiles piles(*table_);
    GameObject* card = focused_.Get();
    if (focus_.pile != Pile::Column || !card || !piles.Holds(focus_, *card)) {
        focused_ = piles.Card(focus_, scratch_);
        return;
    }
    piles.ColumnCards(focus_.index, scratch_);
    auto at = std::find(scratch_.begin(), scratch_.end(), card);
    // Depth counts down from the top card, which is last in the list: in a column of 5, the card
    // at position 3 has depth 5 - 3 - 1 = 1.
    if (at != scratch_.end()) focus_.depth = static_cast<int>(scratch_.end() - at) - 1;
}

void KeyboardPlay::Move(FocusMove move) {
    Show();
    if (!table_) return;
    Sync();
    const TablePiles piles(*table_);
    focus_ = focus_.Moved(move, piles.Shape(scratch_), Holding());
    // A held card needs something to land on, which may be an empty base; otherwise the focus
    // wants a card to pick up.
    focused_ = Holding() ? piles.DropTarget(focus_, scratch_) : piles.Card(focus_, scratch_);
}

void KeyboardPlay::Press() {
    Show();
    // With a card in hand, the stock is handled like other piles and the press goes on to PutDown.
    if (focus_.pile == Pile::Stock && !held_) return Draw();
    if (Ignored()) return;
    Sync();
    if (held_)
        PutDown();
    else
        PickUp();
}

void KeyboardPlay::Draw() {
    Show();
    PutBack();
    UserInput* input = input_.Get();
    if (!input || input->gameOver) return;
    input->Deck();
}

void KeyboardPlay::SendHome() {
    Show();
    if (Ignored()) return;
    Sync();
    const bool wasHeld = Holding();
    GameObject* card = wasHeld ? Release() : focused_.Get();
    if (!card || card->tag != "Card" || !RecordOf(card) || !RecordOf(card)->faceUp) return;
    UserInput& input = *input_;
    // AutoStack's outcome is read from the move count: if it has not changed, no foundation took
    // the card. A held card must then fly back, as it was lifted from its place; a merely focused
    // one never moved.
    const int moves = input.HMoveCount;
    input.slot1 = *card;
    input.AutoStack(*card);
    if (wasHeld && input.HMoveCount == moves) FlyBack(*card);
}

bool KeyboardPlay::PutBack() {
    GameObject* card = Release();
    if (!card) return false;
    FlyBack(*card);
    return true;
}

void KeyboardPlay::PickUp() {
    GameObject* card = focused_.Get();
    const Selectable* record = RecordOf(card);
    if (!card || !record || card->tag != "Card") return;
    UserInput& input = *input_;
    if (!record->faceUp) {
        // As a tap on a face-down card: the rules turn it up when nothing lies on it.
        input.Card(*card);
        return;
    }
    // The rules take the moving card from slot1, so it is set before each call that may move one.
    input.slot1 = *card;
    held_ = *card;
    heldFrom_ = focus_;
    // Read before BringRunToFront, so that Release can restore the resting order.
    if (const auto* sprite = card->GetComponent<engine::SpriteRenderer>()) heldOrder_ = sprite->sortingOrder;
    table_->BringRunToFront(*card);
    SetHitBoxes(*card, false);
    const engine::Vec3 at = card->WorldPosition();
    card->SetWorldPosition({at.x, at.y + kLift, at.z});
    // From now on the focus means a place to drop, beginning with the pile the card came from.
    focused_ = TablePiles(*table_).DropTarget(focus_, scratch_);
}

void KeyboardPlay::PutDown() {
    // Depth is left out, since anywhere on the pile of origin counts as a tap.
    const bool samePile = focus_.pile == heldFrom_.pile && focus_.index == heldFrom_.index;
    GameObject* target = TablePiles(*table_).DropTarget(focus_, scratch_);
    GameObject* card = Release();
    if (!card) return;
    UserInput& input = *input_;
    input.slot1 = *card;
    if (samePile) {
        // Put down where it was picked up, it is a tap: the card is offered to the foundations.
        const int moves = input.HMoveCount;
        input.AutoStack(*card);
        if (input.HMoveCount == moves) FlyBack(*card);
    } else if (!target || !input.DropOnto(*target)) {
        FlyBack(*card);
    }
    // The move may have changed the pile, so the focus starts again from its top card.
    focus_.depth = 0;
    focused_ = TablePiles(*table_).Card(focus_, scratch_);
}

// Clears held_ before anything else, so a second call returns null and nothing is restored twice.
// The card stays where it is; the caller moves it or flies it back.
GameObject* KeyboardPlay::Release() {
    GameObject* card = held_.Get();
    held_ = nullptr;
    if (!card) return nullptr;
    if (auto* sprite = card->GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = heldOrder_;
    SetHitBoxes(*card, true);
    return card;
}

void KeyboardPlay::FlyBack(GameObject& card) {
    if (const Selectable* record = RecordOf(&card))
        engine().tween().MoveLocal(card, record->Location, Solitaire::kartharakethizi);
}

void KeyboardPlay::SetHitBoxes(GameObject& card, bool on) {
    card.ForEachInSubtree([on](GameObject& o) {
        if (auto* box = o.GetComponent<engine::BoxCollider2D>()) box->enabled = on;
    });
}

void KeyboardPlay::Update() {
    // The card is put back first because FollowTable does nothing while one is held; the ring is
    // placed last, from the focus that results.
    if (engine().pointer().GetButtonDown()) {
        PutBack();
        shown_ = false;
    }
    FollowTable();
    PlaceRing();
}

void KeyboardPlay::FollowTable() {
    // The stock has no focused card to follow, and during a hold the drop target must stay.
    if (!table_ || held_ || focus_.pile == Pile::Stock) return;
    const GameObject* card = focused_.Get();
    if (card && TablePiles(*table_).Holds(focus_, *card)) return;
    focused_ = TablePiles(*table_).Card(focus_, scratch_);
}

void KeyboardPlay::PlaceRing() {
    engine::SpriteRenderer* ring = ring_.Get();
    if (!ring || !table_) return;
    GameObject& object = ring->gameObject();
    if (object.activeSelf() != shown_) object.SetActive(shown_);
    if (!shown_) return;
    const GameObject* card = focused_.Get();
    // Without a focused card the ring marks the pile's own place. Subtracting from z brings it
    // nearer the viewer: over a card at -0.2 it lies at -0.7.
    const engine::Vec3 at = card ? card->WorldPosition() : TablePiles(*table_).Place(focus_);
    object.localPosition = {at.x, at.y, at.z - kRingNearer};
    ring->color = held_ ? kHoldingColour : kRingColour;
}
