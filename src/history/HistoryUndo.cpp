#include "history/HistoryUndo.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "history/HistoryHost.h"
#include "history/HistoryRedo.h"
#include "history/MyHistory.h"
#include "platform/engine/Engine.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

namespace {
using engine::GameObject;

// Cards drawn again by the undo of a restack lie this far from the stock base on the waste's side, in
// world units, and each a step nearer than the one before.
constexpr float kRecreatedX = 0.7f;
constexpr float kRecreatedDepth = 0.2f;
constexpr float kRecreatedDepthStep = 0.01f;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

Selectable* RecordOf(const GameObject* object) {
    return object ? object->GetComponent<Selectable>() : nullptr;
}

std::string NameOf(const engine::Ref<GameObject>& object) {
    const GameObject* o = object.Get();
    return o ? o->name : "null";
}
}  // namespace

void HistoryUndo::UndoMove(HistoryHost& input, Solitaire& table) {
    std::vector<MyHistory>& records = input.HistoryRecords();
    int& moveCount = input.HistoryMoveCount();
    if (moveCount <= 0 || static_cast<std::size_t>(moveCount) > records.size()) return;
    table.PlayClip(2);
    const auto at = records.begin() + (moveCount - 1);
    const MyHistory record = std::move(*at);
    records.erase(at);
    --moveCount;
    input.PlayLog().append("undo,");
    HistoryRedo::Remember(input, record);
    // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
    table.log().Error("Method=> " + record.Method);
    if (record.Method == "Deck")
        UndoFromWaste(input, table, record);
    else if (record.Method == "Top")
        UndoFromFoundation(input, record);
    else if (record.Method == "Bottom")
        UndoFromColumn(input, table, record);
    else if (record.Method == "KartCektin")
        UndoDraw(input, table);
    else if (record.Method == "Karistir")
        UndoRestack(table);
}

void HistoryUndo::UndoFromWaste(HistoryHost& input, Solitaire& table, const MyHistory& record) {
    // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
    table.log().Error("Decke dönme calisti------------------------------------------");
    GameObject* card = record.SeciliKart.Get();
    Selectable* c = RecordOf(card);
    if (!c || !record.SecilinKartinEskiSelectabli) return;
    const SelectableSnapshot& was = *record.SecilinKartinEskiSelectabli;

    input.Select(card);
    table.tripsOnDisplay.push_back(card->name);
    if (record.SecilenKartinBirakildigiObje && record.SecilenKartinBirakildigiObje->tag == "Bottom")
        if (Solitaire::CardList* column = table.Column(c->row)) Solitaire::Remove(*column, card->name);
    for (const engine::Ref<GameObject>* o :
         {&record.SecilenKartinBirakildigiObje, &record.SeciliKart, &record.SeciliKartinArkasindakiKart,
          &record.SeciliKartinEnAltiCocugu, &record.SeciliKartinParenti, &record.SeciliKartinRootu,
          &was.gameObject})
        // On purpose: a documented leftover debug line; keep its text as it is.
        table.log().Info(NameOf(*o));

    if (const auto& target = record.SecilenKartinBirakildigiObjeSelectable; target && target->top) {
        if (Selectable* g = RecordOf(table.scene().Find("Top" + std::to_string(target->row)))) {
            const bool wasEmpty = record.SecilenKartinBirakildigiObjeTag == "Top";
            g->value = wasEmpty ? 0 : target->value;
            g->suit = wasEmpty ? std::string() : target->suit;
        }
    }
    card->SetParent(table.deckButton.Get());
    c->Location = was.Location;
    table.BringToFront(*card);
    table.engine().tween().MoveLocal(*card, {was.Location.x, 0, was.Location.z}, Solitaire::kartharakethizi);
    c->inDeckPile = true;
    c->row = 0;
    c->top = false;
}

void HistoryUndo::UndoFromFoundation(HistoryHost& input, const MyHistory& record) {
    GameObject* card = record.SeciliKart.Get();
    GameObject* formerParent = record.SeciliKartinParenti.Get();
    if (!card || !formerParent) return;
    input.Select(card);
    // Its resting place on the foundation, which the move had changed: a card dragged from there and
    // dropped nowhere flies back to it.
    if (Selectable* c = RecordOf(card); c && record.SecilinKartinEskiSelectabli)
        c->Location = record.SecilinKartinEskiSelectabli->Location;
    input.Stack(*formerParent, false, true);
}

void HistoryUndo::UndoFromColumn(HistoryHost& input, Solitaire& table, const MyHistory& record) {
    GameObject* card = record.SeciliKart.Get();
    GameObject* behind = record.SeciliKartinArkasindakiKart.Get();
    Selectable* c = RecordOf(card);
    if (!c || !behind || !record.SecilinKartinEskiSelectabli) return;
    const SelectableSnapshot& was = *record.SecilinKartinEskiSelectabli;
    const auto& behindWas = record.SeciliKartinArkasindakiKartSelectable;

    input.Select(card);
    c->Location = was.Location;
    table.BringRunToFront(*card);
    if (input.Stackable(*behind) && behindWas && behindWas->faceUp) {
        input.Stack(*behind, false, true);
        return;
    }
    // The card came from the dealt part of its column: the card it covered hides again.
    const bool behindIsBase = Contains(behind->name, "Bottom");
    if (Selectable* b = RecordOf(behind); b && !behindIsBase) b->faceUp = false;
    // Stack lists a king that goes back onto a column base itself.
    if (!(c->value == 13 && behindIsBase))
        if (Solitaire::CardList* column = table.Column(was.row)) column->push_back(card->name);
    input.Stack(*behind, true, true);
}

void HistoryUndo::UndoDraw(HistoryHost& input, Solitaire& table) {
    if (table.tripsOnDisplay.empty()) return;
    const std::string name = table.tripsOnDisplay.back();
    // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
    table.log().Error(name);
    // The last waste card is the drawn one, since every later change has been taken back before; its
    // object may be gone (the debug button), and then only the lists change.
    GameObject* card = table.scene().Find(name);
    input.Select(card);
    Solitaire::Remove(table.tripsOnDisplay, name);
    table.deck.insert(table.deck.begin(), name);
    table.SortDeckIntoTrips();
    table.deckLocation = 0;
    table.trips = static_cast<int>(table.deck.size());
    table.ShowDeckCount();
    if (!table.deck.empty()) table.ShowStock(true);
    if (card) table.scene().DestroyImmediate(*card);  // ends its tweens too
}

void HistoryUndo::UndoRestack(Solitaire& table) {
    const std::size_t n = table.deck.size();
    GameObject* stock = table.deckButton.Get();
    if (n == 0 || !stock) return;
    for (std::size_t i = 0; i < n && static_cast<std::size_t>(table.deckLocation) < table.deckTrips.size();
         ++i) {
        const float d = table.myzOffset - kRecreatedDepth;
        const Solitaire::CardList group = table.deckTrips[static_cast<std::size_t>(table.deckLocation)];
        for (const std::string& name : group) {
            const engine::Vec3 at = stock->WorldPosition();
            GameObject& card = table.PutOnWaste(name, {at.x + kRecreatedX * table.wasteSide, at.y, d + at.z});
            if (Selectable* record = card.GetComponent<Selectable>()) record->Location = card.localPosition;
        }
        ++table.deckLocation;
        table.myzOffset -= kRecreatedDepthStep;
        table.ShowDeckCount();
        table.ShowStock(false);
    }
}
