#include "play/UserInput.h"

#include <cstdio>

#include "history/HistoryRecorder.h"
#include "history/HistoryRedo.h"
#include "history/HistoryUndo.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "table/Selectable.h"

namespace {
using engine::GameObject;

// Local y of a card put on a tableau card; cards put on a base or a foundation lie at 0.
constexpr float kTableauOffset = -2.5f;
constexpr float kFinisherWait = 0.25f;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool Black(std::string_view suit) { return suit == "C" || suit == "S"; }

Selectable* RecordOf(const GameObject* object) {
    return object ? object->GetComponent<Selectable>() : nullptr;
}

// The value text of a foundation's top card, as its card name spells it.
std::string FaceText(int value) {
    switch (value) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(value);
    }
}

// A position as the log writes it: (x, y, z) with two decimals.
std::string VectorText(engine::Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

// The moving card itself does not count: an ace may be put back on the foundation base it lies on.
bool CarriesOtherCard(const GameObject& object, const GameObject& moving) {
    for (const GameObject* child : object.children())
        if (child->tag == "Card" && child != &moving) return true;
    return false;
}
}  // namespace

void UserInput::CardDrawn(const Solitaire& table, GameObject& card, GameObject& stock) {
    slot1 = card;
    HistoryRecorder::RecordDraw(*this, table, card, stock);
}

void UserInput::Restacked() { HistoryRecorder::RecordRestack(*this); }

void UserInput::Start() {
    // The engine has a single pointer, so a second finger never acts.
    bottom = scene().Find("Bottom");
    solitaire = scene().FindObjectOfType<Solitaire>();
    slot1 = gameObject();
    scoreKeeper = engine::InterfaceRef<WinKeeper>::Find(scene());
}

void UserInput::RemapReferences(const engine::ReferenceMap& copies) {
    copies.Remap(slot1);
    copies.Remap(selectedObject);
    copies.Remap(LastChieldTemp);
    for (MyHistory& record : AllCardHistory) record.RemapReferences(copies);
}

void UserInput::Update() { GetMouseClick(); }

void UserInput::GetMouseClick() {
    if (gameOver) return;
    const engine::Pointer& pointer = engine().pointer();
    if (!pointer.GetButtonDown()) return;
    // A dialog or control drawn over the stock takes the press itself, as it does over a card.
    if (engine::Canvas::HitTest(scene(), pointer.position())) return;
    const engine::Camera* camera = engine().mainCamera();
    if (!camera) return;
    const engine::Vec3 world = camera->ScreenToWorldPoint({pointer.position().x, pointer.position().y, 0});
    const engine::BoxCollider2D* hit = engine::Physics2D::OverlapPoint(scene(), {world.x, world.y});
    if (hit && hit->gameObject().tag == "Deck") Deck();
}

bool UserInput::NothingSelected() const { return !slot1 || slot1 == &gameObject(); }

void UserInput::Deck() {
    if (Solitaire* table = solitaire.Get()) table->DealFromDeck();
    ClickHistoryString.append("deck,");
    slot1 = gameObject();
}

void UserInput::Card(GameObject& selected) {
    Selectable* s = RecordOf(&selected);
    if (!s) return;
    if (!s->faceUp) {
        if (Blocked(selected)) return;
        if (!Contains(selected.name, "Bottom") && !Contains(selected.name, "Top")) s->faceUp = true;
        slot1 = gameObject();
        return;
    }
    if (s->inDeckPile) {
        // A second tap on the selected waste card changes nothing: taps are not counted as double taps,
        // since a single tap already offers a card to the foundations (see DragAndDrop).
        if (Blocked(selected) || slot1 == &selected) return;
        slot1 = selected;
        return;
    }
    if (NothingSelected()) {
        slot1 = selected;
    } else if (slot1 == &selected) {
        return;
    } else if (Stackable(selected)) {
        if (MayMoveOnto(selected)) Stack(selected, false, false);
    } else {
        slot1 = selected;
    }
}

void UserInput::Top(GameObject& selected) {
    GameObject* moving = slot1.Get();
    const Selectable* m = RecordOf(moving);
    if (!m || moving->tag != "Card" || m->value != 1) return;
    const int from = m->row;
    if (!MayMoveOnto(selected)) return;
    Stack(selected, false, false);
    Expose(from);
}

void UserInput::Bottom(GameObject& selected) {
    GameObject* moving = slot1.Get();
    const Selectable* m = RecordOf(moving);
    if (m && moving->tag == "Card" && m->value == 13 && MayMoveOnto(selected)) Stack(selected, false, false);
}

bool UserInput::Blocked(const GameObject& selected) const {
    const Selectable* s = RecordOf(&selected);
    const Solitaire* table = solitaire.Get();
    if (!s || !table) return true;
    if (s->inDeckPile) return table->tripsOnDisplay.empty() || selected.name != table->tripsOnDisplay.back();
    if (Contains(selected.name, "Bottom") || Contains(selected.name, "Top")) return false;
    const Solitaire::CardList* column = table->Column(s->row);
    return !column || column->empty() || selected.name != column->back();
}

bool UserInput::Stackable(const GameObject& selected) const {
    const GameObject* moving = slot1.Get();
    const Selectable* m = RecordOf(moving);
    const Selectable* t = RecordOf(&selected);
    if (!m || !t || !t->faceUp) return false;
    if (moving == &selected || moving->IsChildOf(selected)) return false;
    if (t->inDeckPile) return false;
    if (t->top) {
        if (!HasNoChildren(*moving)) return false;
        if (m->suit == t->suit) return m->value == t->value + 1;
        return m->value == 1 && t->suit.empty() && t->value == 0;
    }
    if (t->value != m->value + 1) return false;
    if (Black(m->suit) != Black(t->suit)) {
        log().Info("Stackable");
        return true;
    }
    log().Info("Not stackable");
    return false;
}

bool UserInput::MayMoveOnto(const GameObject& target) const {
    const GameObject* moving = slot1.Get();
    const Selectable* m = RecordOf(moving);
    if (!m || moving->tag != "Card" || CarriesOtherCard(target, *moving)) return false;
    // Only a foundation's top card leaves it (one still flying onto it leaves the one below in reach).
    if (m->top && !HasNoChildren(*moving)) return false;
    const Solitaire* table = solitaire.Get();
    if (!table) return true;
    // The deal walks its column's list while it lays the column out.
    const bool leavesColumn = !m->top && !m->inDeckPile;
    if (leavesColumn && !table->ColumnDealt(m->row)) return false;
    const Selectable* t = RecordOf(&target);
    return !(target.tag == "Bottom" && t && !table->ColumnDealt(t->row));
}

bool UserInput::Accepts(const GameObject& target) const {
    const Selectable* m = RecordOf(slot1.Get());
    const Selectable* c = RecordOf(&target);
    if (!m || !c || !MayMoveOnto(target)) return false;
    if (target.tag == "Bottom" && m->value == 13) {
        // Only a king of the tableau can lie in the column it is dropped on; a foundation's row is no
        // column index.
        const bool fromTableau = !m->top && !m->inDeckPile;
        return !fromTableau || c->row != m->row;
    }
    if (target.tag == "Top" && m->value == 1) return true;
    return Stackable(target);
}

bool UserInput::DropOnto(GameObject& target) {
    if (!Accepts(target)) return false;
    const Selectable& m = *RecordOf(slot1.Get());
    if (target.tag == "Bottom" && m.value == 13)
        Stack(target, false, false);
    else if (target.tag == "Top" && m.value == 1)
        Top(target);
    else
        Card(target);
    return true;
}

void UserInput::Stack(GameObject& selected, bool IsHistoryMoveSetParent, bool IsHistoryClick) {
    GameObject* moving = slot1.Get();
    Selectable* m = RecordOf(moving);
    const Selectable* t = RecordOf(&selected);
    Solitaire* table = solitaire.Get();
    if (!m || !t || !table) return;
    GameObject& card = *moving;

    if (!IsHistoryClick) HistoryRecorder::RecordMove(*this, *table, card, selected);
    const int from = m->row;
    table->BringRunToFront(card);
    const bool onBase = Contains(selected.name, "Bottom");
    const float b = (t->top || m->value == 13 || onBase) ? 0.0f : kTableauOffset;
    if (onBase && m->value == 13)
        if (Solitaire::CardList* column = table->Column(t->row)) column->push_back(card.name);

    engine::Tween& tween = engine().tween();
    if (IsHistoryMoveSetParent) {
        if (GameObject* base = scene().Find("Bottom" + std::to_string(t->row))) card.SetParent(base);
        // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
        log().Error(onBase ? "selectable loc yapicz1" : "selectable loc yapicz2");
        tween.MoveLocal(card, m->Location, Solitaire::kartharakethizi);
        // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
        log().Error("Selectable.location=> " + VectorText(m->Location));
    } else {
        card.SetParent(&selected);
        tween.MoveLocal(card, {0, b, m->Location.z}, Solitaire::kartharakethizi);
    }
    if (auto* box = card.GetComponent<engine::BoxCollider2D>()) box->enabled = true;

    TakeOutOfPile(*m, card, *t, from);
    m->inDeckPile = false;
    card.ForEachInSubtree([row = t->row](GameObject& o) {
        if (Selectable* r = o.GetComponent<Selectable>()) r->row = row;
    });
    if (!IsHistoryClick) {
        m->Location.x = 0;
        m->Location.y = b;
    }
    if (t->top)
        PlaceOnFoundation(card, *m, *t, IsHistoryClick);
    else
        m->top = false;

    Expose(from);
    table->PlayClip(1);
    slot1 = gameObject();
    AfterMove();
}

void UserInput::TakeOutOfPile(const Selectable& moving, const GameObject& card, const Selectable& target,
                              int from) {
    Solitaire& table = *solitaire;
    if (moving.inDeckPile) {
        Solitaire::Remove(table.tripsOnDisplay, card.name);
    } else if (moving.top) {
        Selectable* foundation =
            from >= 0 && from < 4 ? RecordOf(table.topPos[static_cast<std::size_t>(from)].Get()) : nullptr;
        if (!foundation) return;
        foundation->value = target.top && moving.value == 1 ? 0 : moving.value - 1;
        if (moving.value == 1) foundation->suit.clear();
    } else if (Solitaire::CardList* column = table.Column(from)) {
        Solitaire::Remove(*column, card.name);
    }
}

void UserInput::PlaceOnFoundation(GameObject& card, Selectable& moving, const Selectable& target,
                                  bool IsHistoryClick) {
    const int k = target.row;
    if (Selectable* foundation =
            k >= 0 && k < 4 ? RecordOf(solitaire->topPos[static_cast<std::size_t>(k)].Get()) : nullptr) {
        foundation->value = moving.value;
        foundation->suit = moving.suit;
        if (!IsHistoryClick) foundation->Location = moving.Location;
    }
    moving.top = true;
    // Read after the foundation's record took the card's place: when the target is the foundation base
    // itself, the card comes to rest where its own record says.
    engine().tween().Queue(card, target.Location, Solitaire::kartharakethizi);
}

void UserInput::Expose(int column) {
    const Solitaire::CardList* names = solitaire ? solitaire->Column(column) : nullptr;
    if (!names || names->empty() || Contains(names->back(), "Bottom")) return;
    if (Selectable* last = RecordOf(scene().Find(names->back()))) last->faceUp = true;
}

void UserInput::AfterMove() {
    const Solitaire& table = *solitaire;
    if (table.tripsOnDisplay.empty() && table.deck.empty()) {
        bool hidden = false;
        if (GameObject* root = bottom.Get())
            root->ForEachInSubtree([&](GameObject& o) {
                const Selectable* r = o.GetComponent<Selectable>();
                hidden = hidden || (r && !r->faceUp && o.tag == "Card");
            });
        if (hidden) return;
        if (!gameOver && engine().prefs().GetInt("otomatikbitir") == 0)
            finisher = StartCoroutine(AutoGameFinisher());
    }
    if (WinKeeper* keeper = scoreKeeper.Get(); keeper && keeper->HasWon()) keeper->Win();
}

GameObject* UserInput::FoundationFor(const GameObject& card) const {
    const Selectable* s = RecordOf(&card);
    if (!s || !solitaire) return nullptr;
    for (const engine::Ref<GameObject>& base : solitaire->topPos) {
        const Selectable* f = RecordOf(base.Get());
        if (!f) continue;
        if (s->value == 1) {
            if (f->value == 0) return base.Get();
        } else if (f->suit == s->suit && s->value == f->value + 1 && HasNoChildren(card)) {
            return scene().Find(f->suit + FaceText(f->value));
        }
    }
    return nullptr;
}

void UserInput::AutoStack(GameObject& selected) {
    // Judged by the card itself: the selection is the same card whenever a press came first.
    GameObject* target = FoundationFor(selected);
    if (!target) return;
    slot1 = selected;
    if (MayMoveOnto(*target)) Stack(*target, false, false);
}

engine::Routine UserInput::AutoGameFinisher() {
    gameOver = true;
    for (std::size_t i = 0; i < values.size(); ++i)
        for (std::size_t j = 0; j < suits.size(); ++j) {
            engine::Ref<GameObject> card = scene().Find(std::string(suits[j]).append(values[i]));
            const Selectable* record = RecordOf(card.Get());
            if (!record || record->top) continue;
            co_await engine::WaitForSeconds{kFinisherWait};
            if (!card) continue;
            // An ace not yet home has no lower card to go on: it takes the first empty foundation.
            GameObject* target =
                i == 0 ? FoundationFor(*card) : scene().Find(std::string(suits[j]).append(values[i - 1]));
            FinishOne(*card, target);
        }
    if (!(scoreKeeper && scoreKeeper->HasWon())) {
        // Some card could not be brought home: the player gets the table back rather than a dead game.
        gameOver = false;
        log().Warning("The auto-finisher could not bring every card home; the table is the player's again");
    }
}

void UserInput::FinishOne(GameObject& card, GameObject* target) {
    const Selectable* t = RecordOf(target);
    if (!t || !t->top) return;
    slot1 = card;
    solitaire->BringToFront(card);
    if (MayMoveOnto(*target)) Stack(*target, false, false);
}

void UserInput::StopAutoGameFinisher() {
    if (finisher != 0) StopCoroutine(finisher);
    finisher = 0;
}

void UserInput::UndoMove() {
    if (Solitaire* table = solitaire.Get()) HistoryUndo::UndoMove(*this, *table);
}

void UserInput::RedoMove() { HistoryRedo::Redo(*this, scene(), log()); }

GameObject* UserInput::LastChildOf(GameObject& card) {
    LastChieldTemp = nullptr;
    XGetLastChildren(card);
    return LastChieldTemp.Get();
}

void UserInput::XGetLastChildren(GameObject& t) {
    if (t.parent() && t.children().empty()) {
        LastChieldTemp = t;
        return;
    }
    for (std::size_t i = 0; i < t.children().size(); ++i) XGetLastChildren(*t.children()[i]);
}
