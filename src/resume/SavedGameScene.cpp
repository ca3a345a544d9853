/*
 * Copies a live table and its input into a SavedGame, and builds them again from one. Objects are
 * tied together by name alone: Capture writes names in place of handles, and LayOut looks them up
 * once the cards exist. Capture only reads the scene. Misfit changes nothing either and is to be
 * asked before LayOut, so that a game that does not fit is turned down while the table is still
 * untouched.
 */
#include "resume/SavedGameScene.h"

#include <algorithm>
#include <set>

#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "play/UserInput.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

namespace {
using engine::GameObject;

std::optional<std::string> NameOf(const GameObject* object) {
    if (!object) return std::nullopt;
    return object->name;
}

// The cast takes just the SelectableState part of the snapshot; its text and its object's name are
// stored beside it.
std::optional<SavedSnapshot> Saved(const std::optional<SelectableSnapshot>& s) {
    if (!s) return std::nullopt;
    return SavedSnapshot{static_cast<const SelectableState&>(*s), s->valueString,
                         NameOf(s->gameObject.Get())};
}

// Record below is the way back; a field added to one needs its line in the other.
SavedRecord Saved(const MyHistory& h) {
    SavedRecord r;
    r.card = NameOf(h.SeciliKart.Get());
    r.parent = NameOf(h.SeciliKartinParenti.Get());
    r.behind = NameOf(h.SeciliKartinArkasindakiKart.Get());
    r.root = NameOf(h.SeciliKartinRootu.Get());
    r.lastChild = NameOf(h.SeciliKartinEnAltiCocugu.Get());
    r.target = NameOf(h.SecilenKartinBirakildigiObje.Get());
    r.cardWas = Saved(h.SecilinKartinEskiSelectabli);
    r.behindWas = Saved(h.SeciliKartinArkasindakiKartSelectable);
    r.targetWas = Saved(h.SecilenKartinBirakildigiObjeSelectable);
    r.targetTag = h.SecilenKartinBirakildigiObjeTag;
    r.method = h.Method;
    r.drawnTo = h.EskiLokasyon;
    return r;
}

// The stock first, then the columns' bases, then the foundations'. An entry may be null, so
// callers test each one.
std::vector<GameObject*> Bases(const Solitaire& table) {
    std::vector<GameObject*> bases{table.deckButton.Get()};
    for (const auto& base : table.bottomPos) bases.push_back(base.Get());
    for (const auto& base : table.topPos) bases.push_back(base.Get());
    return bases;
}

// Lists the cards in the order ForEachInSubtree visits them. CheckCards refuses a card listed
// before its parent, so that visit has to reach parents first.
void CaptureCards(SavedGame& game, const Solitaire& table, const engine::Tween& tween) {
    for (GameObject* base : Bases(table)) {
        if (!base) continue;
        if (const Selectable* record = base->GetComponent<Selectable>()) game.bases[base->name] = *record;
        base->ForEachInSubtree([&](GameObject& o) {
            // The subtree includes the base itself, whose record is saved above, and may include
            // objects that are no cards.
            if (&o == base || o.tag != "Card" || !o.parent()) return;
            SavedCard card;
            card.name = o.name;
            card.parent = o.parent()->name;
            // A card caught at x 1.2 on its way to x 2 is stored at 2: the slide is not saved, so
            // a resumed card would otherwise stay stuck halfway.
            card.local = tween.Destination(o).value_or(o.localPosition);
            // Without a sprite or a box the card keeps SavedCard's defaults, order 0 and an
            // enabled hit box.
            if (const auto* sprite = o.GetComponent<engine::SpriteRenderer>())
                card.order = sprite->sortingOrder;
            if (const auto* box = o.GetComponent<engine::BoxCollider2D>()) card.hitBox = box->enabled;
            if (const Selectable* record = o.GetComponent<Selectable>()) card.record = *record;
            game.cards.push_back(std::move(card));
        });
    }
}

// The cards that are neither in the stock nor anywhere in the scene: those the debug button destroyed.
// A card object outside the piles is not among them, so a save holding one is still refused.
void CaptureGone(SavedGame& game, const Solitaire& table) {
    // The search takes in inactive objects, so a card that is merely switched off does not pass
    // for a destroyed one.
    for (const std::string& name : Solitaire::GenerateDeck())
        if (std::find(table.deck.begin(), table.deck.end(), name) == table.deck.end() &&
            !table.scene().FindIncludingInactive(name))
            game.gone.push_back(name);
}

// The names a saved game's handles give, each of which must find an object once its cards are laid out.
std::set<std::string> NamesUsed(const SavedGame& game) {
    // A set, because the same card usually turns up in many records and needs to be looked up only
    // once.
    std::set<std::string> names;
    auto add = [&](const std::optional<std::string>& name) {
        if (name) names.insert(*name);
    };
    auto addSnapshot = [&](const std::optional<SavedSnapshot>& s) {
        if (s) add(s->object);
    };
    add(game.selection);
    for (const SavedRecord& r : game.history) {
        for (const auto* name : {&r.card, &r.parent, &r.behind, &r.root, &r.lastChild, &r.target}) add(*name);
        for (const auto* s : {&r.cardWas, &r.behindWas, &r.targetWas}) addSnapshot(*s);
    }
    return names;
}

// Gives null for "none", which leaves the handle empty, just as it was when the game was saved.
GameObject* Find(engine::Scene& scene, const std::optional<std::string>& name) {
    return name ? scene.Find(*name) : nullptr;
}

// The inner braces fill the SelectableState base of the snapshot; the text and the object follow.
std::optional<SelectableSnapshot> Snapshot(engine::Scene& scene, const std::optional<SavedSnapshot>& s) {
    if (!s) return std::nullopt;
    return SelectableSnapshot{{s->state}, s->valueString, engine::Ref<GameObject>(Find(scene, s->object))};
}

// The lookups need the card objects in the scene, so this must not run before LayOutCards.
MyHistory Record(engine::Scene& scene, const SavedRecord& r) {
    MyHistory h;
    h.SeciliKart = Find(scene, r.card);
    h.SeciliKartinParenti = Find(scene, r.parent);
    h.SeciliKartinArkasindakiKart = Find(scene, r.behind);
    h.SeciliKartinRootu = Find(scene, r.root);
    h.SeciliKartinEnAltiCocugu = Find(scene, r.lastChild);
    h.SecilenKartinBirakildigiObje = Find(scene, r.target);
    h.SecilinKartinEskiSelectabli = Snapshot(scene, r.cardWas);
    h.SeciliKartinArkasindakiKartSelectable = Snapshot(scene, r.behindWas);
    h.SecilenKartinBirakildigiObjeSelectable = Snapshot(scene, r.targetWas);
    h.SecilenKartinBirakildigiObjeTag = r.targetTag;
    h.Method = r.method;
    h.EskiLokasyon = r.drawnTo;
    return h;
}

// Makes new card objects and removes none, so it expects a table on which no cards have been laid
// out.
void LayOutCards(const SavedGame& game, Solitaire& table) {
    engine::Scene& scene = table.scene();
    for (GameObject* base : Bases(table))
        if (Selectable* record = base ? base->GetComponent<Selectable>() : nullptr)
            if (auto it = game.bases.find(base->name); it != game.bases.end())
                static_cast<SelectableState&>(*record) = it->second;
    // One pass is enough because parents come first: a card on Bottom3 finds the base, and the
    // next card finds that card by the name it was given just before. Naming a card any later
    // would leave its children without a parent.
    for (const SavedCard& saved : game.cards) {
        GameObject& card = scene.Instantiate(*table.cardPrefab, scene.Find(saved.parent));
        card.name = saved.name;
        card.localPosition = saved.local;
        if (Selectable* record = card.GetComponent<Selectable>())
            static_cast<SelectableState&>(*record) = saved.record;
        if (auto* sprite = card.GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = saved.order;
        if (auto* box = card.GetComponent<engine::BoxCollider2D>()) box->enabled = saved.hitBox;
    }
}

// The table's lists and counters beside their saved form, pair by pair, for either direction.
template <class Table, class Game, class Pair>
void ForEachList(Table& table, Game& game, Pair&& pair) {
    // Capture and LayOutLists both go through this list, so a field added here is saved and
    // restored alike. The table's side comes first in both directions, and each caller's lambda
    // takes its source as const, so an assignment the wrong way round does not compile.
    pair(table.kartlarinsirasi, game.shuffle);
    pair(table.deck, game.deck);
    pair(table.deckTrips, game.deckTrips);
    pair(table.deckLocation, game.deckLocation);
    pair(table.trips, game.trips);
    pair(table.tripsRemainder, game.tripsRemainder);
    pair(table.tripsOnDisplay, game.waste);
    // The table holds pointers to its columns, hence the dereference; the saved form holds the
    // lists themselves.
    for (std::size_t i = 0; i < game.columns.size(); ++i) pair(*table.bottoms[i], game.columns[i]);
    pair(table.myzOffset, game.myzOffset);
    pair(table.biggestindex, game.biggestindex);
}

// These three stand outside ForEachList because their two sides differ: the table's seed is
// optional, and the clock is read from toplamzaman but given back through resumedSeconds.
void LayOutLists(const SavedGame& game, Solitaire& table) {
    table.gameId = game.gameId;
    table.dealSeed = game.dealSeed;
    table.resumedSeconds = game.seconds;
    ForEachList(table, game, [](auto& onTable, const auto& saved) { onTable = saved; });
}
}  // namespace

SavedGame SavedGameScene::Capture(const Solitaire& table, const UserInput& input, const engine::Tween& tween,
                                  bool paused) {
    SavedGame game;
    game.gameId = table.gameId;
    // The stored seed has no form for "none", so a table without one is saved with 0.
    game.dealSeed = table.dealSeed.value_or(0);
    game.seconds = table.toplamzaman;
    game.paused = paused;
    ForEachList(table, game, [](const auto& onTable, auto& saved) { saved = onTable; });
    const GameObject* stock = table.deckButton.Get();
    const auto* stockSprite = stock ? stock->GetComponent<engine::SpriteRenderer>() : nullptr;
    // A stock with no object or no sprite counts as not shown.
    game.stockShown = stockSprite && stockSprite->enabled;
    CaptureCards(game, table, tween);
    CaptureGone(game, table);

    game.selection = NameOf(input.slot1.Get());
    for (const MyHistory& record : input.AllCardHistory) game.history.push_back(Saved(record));
    game.moveCount = input.HMoveCount;
    game.redo = input.RedoHistory;
    game.playLog = input.ClickHistoryString;
    game.gameOver = input.gameOver;
    return game;
}

// Returns the reason the game cannot be laid out, or an empty text when it can.
std::string SavedGameScene::Misfit(const SavedGame& game, const engine::Scene& scene) {
    std::set<std::string> cards;
    for (const SavedCard& card : game.cards) cards.insert(card.name);
    // A name passes if LayOut will make that card or the scene already has the object, as it has a
    // base that was a move's target.
    for (const std::string& name : NamesUsed(game))
        if (!cards.count(name) && !scene.Find(name)) return "it names " + name + ", which this table has not";
    for (const char* base : SavedGame::kBaseNames)
        if (!scene.Find(base)) return std::string("this table has no ") + base;
    return "";
}

// The order matters: the lists and cards come first, then the handles, which are looked up among
// the new cards. GameSaver takes its mark after this returns, so what is set here does not count
// as a change to save.
void SavedGameScene::LayOut(const SavedGame& game, Solitaire& table, UserInput& input) {
    LayOutLists(game, table);
    LayOutCards(game, table);
    table.ShowStock(game.stockShown);
    table.ShowDeckCount();
    // No deal runs for a resumed game, so the table is told here that it is dealt; GameSaver saves
    // nothing until Dealt() holds.
    table.MarkDealt();

    engine::Scene& scene = table.scene();
    input.slot1 = Find(scene, game.selection);
    input.AllCardHistory.clear();
    for (const SavedRecord& record : game.history) input.AllCardHistory.push_back(Record(scene, record));
    input.HMoveCount = game.moveCount;
    input.RedoHistory = game.redo;
    input.ClickHistoryString = game.playLog;
    // The flag is not copied back like the other fields: a game saved with it set goes on through
    // the auto-finisher, started after the history and counters are in place.
    if (game.gameOver) input.ResumeAutoFinisher();
    table.ShowClock();
}
