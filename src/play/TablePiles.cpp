/*
 * Resolves a keyboard focus to scene objects by reading the table afresh on each call, so no
 * result outlives a change to the table. Column queries go through ColumnCards, which refills the
 * caller's scratch list, and then count back from its end, where the top card lies. Foundations
 * are read from their base's record and the cards hanging from it, the waste from tripsOnDisplay.
 * A focus index goes straight into topPos or bottomPos, so it must already be in range for its
 * pile.
 */
#include "play/TablePiles.h"

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

namespace {
using engine::GameObject;

// Children with another tag are skipped, so whatever else hangs from a card is not taken for part
// of the run.
GameObject* CardOn(const GameObject& object) {
    for (GameObject* child : object.children())
        if (child->tag == "Card") return child;
    return nullptr;
}

// An object without a record counts as face down.
bool FaceUp(const GameObject& card) {
    const Selectable* record = card.GetComponent<Selectable>();
    return record && record->faceUp;
}

// The focusable cards of a pile are its face-up ones; a pile whose top is face down offers that card.
std::size_t FirstFocusable(const std::vector<GameObject*>& cards) {
    // Walks down from the top: with two face-down cards under three face-up ones, first goes from
    // 5 to 2.
    std::size_t first = cards.size();
    while (first > 0 && FaceUp(*cards[first - 1])) --first;
    // An unmoved first means the top is face down or the list is empty; the empty case returns 0,
    // so its count is 0 too.
    return first == cards.size() && !cards.empty() ? cards.size() - 1 : first;
}

GameObject* Get(const engine::Ref<GameObject>& ref) { return ref.Get(); }
}  // namespace

void TablePiles::ColumnCards(int column, std::vector<GameObject*>& cards) const {
    cards.clear();
    const Solitaire::CardList* names = table_.Column(column);
    if (!names) return;
    // A listed name with no object in the scene is skipped.
    for (const std::string& name : *names)
        if (GameObject* card = table_.scene().Find(name)) cards.push_back(card);
    if (cards.empty()) return;
    // UserInput::Stack lists only a king put on a base; other cards moved onto a column are just
    // parented, so they are found through the hierarchy.
    for (GameObject* on = CardOn(*cards.back()); on; on = CardOn(*on)) cards.push_back(on);
}

// Scratch is refilled for each column and ends up holding the last one's cards.
PileFocus::Shape TablePiles::Shape(std::vector<GameObject*>& scratch) const {
    PileFocus::Shape shape{};
    for (int c = 0; c < PileFocus::kColumns; ++c) {
        ColumnCards(c, scratch);
        shape[static_cast<std::size_t>(c)] = static_cast<int>(scratch.size() - FirstFocusable(scratch));
    }
    return shape;
}

GameObject* TablePiles::FoundationTop(int foundation) const {
    const GameObject* base = Get(table_.topPos[static_cast<std::size_t>(foundation)]);
    const Selectable* record = base ? base->GetComponent<Selectable>() : nullptr;
    // Value 0 marks an empty foundation; Stack resets it when an ace leaves.
    if (!record || record->value == 0) return nullptr;
    // The foundation's cards lie one on another from its base up.
    GameObject* top = CardOn(*base);
    while (top && CardOn(*top)) top = CardOn(*top);
    return top;
}

GameObject* TablePiles::Card(const PileFocus& focus, std::vector<GameObject*>& scratch) const {
    switch (focus.pile) {
        case Pile::Stock:
            return nullptr;
        case Pile::Waste:
            return table_.tripsOnDisplay.empty() ? nullptr
                                                 : table_.scene().Find(table_.tripsOnDisplay.back());
        case Pile::Foundation:
            return FoundationTop(focus.index);
        case Pile::Column:
            break;
    }
    ColumnCards(focus.index, scratch);
    if (scratch.empty()) return nullptr;
    const std::size_t first = FirstFocusable(scratch);
    const std::size_t focusable = scratch.size() - first;
    // The column may have shrunk since the focus was set: depth 5 with three focusable cards
    // becomes 2. The list is not empty here, so focusable is at least 1 and the subtraction cannot
    // wrap.
    const std::size_t depth = std::min(static_cast<std::size_t>(std::max(focus.depth, 0)), focusable - 1);
    return scratch[scratch.size() - 1 - depth];
}

GameObject* TablePiles::DropTarget(const PileFocus& focus, std::vector<GameObject*>& scratch) const {
    switch (focus.pile) {
        case Pile::Stock:
        case Pile::Waste:
            return nullptr;
        case Pile::Foundation:
            // The top card comes first because UserInput::MayMoveOnto refuses a target that
            // carries another card.
            if (GameObject* top = FoundationTop(focus.index)) return top;
            return Get(table_.topPos[static_cast<std::size_t>(focus.index)]);
        case Pile::Column:
            break;
    }
    ColumnCards(focus.index, scratch);
    if (!scratch.empty()) return scratch.back();
    return Get(table_.bottomPos[static_cast<std::size_t>(focus.index)]);
}

engine::Vec3 TablePiles::Place(const PileFocus& focus) const {
    const GameObject* stock = Get(table_.deckButton);
    switch (focus.pile) {
        case Pile::Stock:
            return stock ? stock->WorldPosition() : engine::Vec3{};
        case Pile::Waste: {
            // The waste has no base: it lies in the stock's row over column 1.
            const GameObject* column = Get(table_.bottomPos[1]);
            if (!stock || !column) return {};
            return {column->WorldPosition().x, stock->WorldPosition().y, stock->WorldPosition().z};
        }
        case Pile::Foundation: {
            const GameObject* base = Get(table_.topPos[static_cast<std::size_t>(focus.index)]);
            return base ? base->WorldPosition() : engine::Vec3{};
        }
        case Pile::Column:
            break;
    }
    const GameObject* base = Get(table_.bottomPos[static_cast<std::size_t>(focus.index)]);
    return base ? base->WorldPosition() : engine::Vec3{};
}

bool TablePiles::Holds(const PileFocus& focus, const GameObject& card) const {
    const Selectable* record = card.GetComponent<Selectable>();
    if (!record || card.Destroying() || !card.ActiveInHierarchy()) return false;
    switch (focus.pile) {
        case Pile::Stock:
            return false;
        case Pile::Waste:
            return record->inDeckPile && !table_.tripsOnDisplay.empty() &&
                   card.name == table_.tripsOnDisplay.back();
        case Pile::Foundation:
            return record->top && record->row == focus.index && !CardOn(card);
        case Pile::Column:
            break;
    }
    // Row alone is ambiguous, since foundation 2 and column 2 share the number; the flags tell
    // them apart. Depth is not compared, so a card covered since still counts.
    return !record->top && !record->inDeckPile && record->row == focus.index;
}
