/*
 * Turns card names and objects into the solver's position. FromTable reads the columns, then the
 * foundations, then waste and stock, and gives up at the first thing that doesn't fit the model; a
 * check of the whole position comes last. FromDeal fills the same model straight from a new game's
 * lists, where nothing has been played yet.
 */
#include "hint/TableReader.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "solver/Card.h"
#include "table/Selectable.h"

namespace {
using engine::GameObject;

std::optional<solver::Card> CardOf(const std::string& name) { return solver::ParseCard(name); }

// The one card lying on this one, or null; nothing when two lie on it.
std::optional<const GameObject*> CardOn(const GameObject& object) {
    const GameObject* on = nullptr;
    for (const GameObject* child : object.children()) {
        // Children that aren't cards don't count as lying on this one.
        if (child->tag != "Card") continue;
        if (on) return std::nullopt;
        on = child;
    }
    return on;
}

bool PushCard(solver::Column& column, const GameObject& object, int row) {
    const Selectable* record = object.GetComponent<Selectable>();
    const std::optional<solver::Card> card = CardOf(object.name);
    // The object's own record must agree that it lies in this column: not on a foundation, not in
    // the deck pile, and with the same row.
    if (!record || !card || record->top || record->inDeckPile || record->row != row) return false;
    if (column.size == solver::kMaxColumnCards) return false;
    // With 3 cards of which 2 are face down, a face-up card is already in place, so another
    // face-down one is refused. This keeps faceDown a count of the cards at the bottom of the
    // column.
    if (!record->faceUp && column.size > column.faceDown) return false;  // face down above a face-up card
    column.Push(*card);
    if (!record->faceUp) ++column.faceDown;
    return true;
}

// Column `row`: its listed cards in order, and the chain hanging from the last of them.
bool ReadColumn(const Solitaire& table, int row, solver::Column& column) {
    const Solitaire::CardList& names = *table.Column(row);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const GameObject* object = table.scene().Find(names[i]);
        if (!object || !PushCard(column, *object, row)) return false;
        // An empty optional means that two cards lie on this one; a null inside it means that none
        // does.
        std::optional<const GameObject*> on = CardOn(*object);
        if (!on) return false;
        if (i + 1 < names.size()) {
            if (*on) return false;  // a listed card under another listed one carries nothing
            continue;
        }
        // Cards moved onto the column hang from its last listed card, each a child of the one
        // before, and are followed until one carries nothing.
        while (*on) {
            if (!PushCard(column, **on, row)) return false;
            on = CardOn(**on);
            if (!on) return false;
        }
    }
    return true;
}

bool ReadFoundations(const Solitaire& table, std::array<std::uint8_t, solver::kSuits>& ranks) {
    std::array<bool, solver::kSuits> seen{};
    for (const engine::Ref<GameObject>& base : table.topPos) {
        const Selectable* record = base ? base->GetComponent<Selectable>() : nullptr;
        if (!record) return false;
        // An empty base leaves its suit's rank as it was.
        if (record->value == 0) continue;
        // The suit's text with "A" added is the name of its ace, so the card parser can also
        // decode the suit.
        const std::optional<solver::Card> top = CardOf(record->suit + "A");
        if (!top || record->value < 1 || record->value > solver::kRanks) return false;
        const auto suit = static_cast<std::size_t>(solver::SuitOf(*top));
        // Two foundations of one suit make the table unreadable.
        if (seen[suit]) return false;
        seen[suit] = true;
        ranks[suit] = static_cast<std::uint8_t>(record->value);
    }
    return true;
}

bool ReadTalon(const Solitaire& table, solver::Talon& talon) {
    auto push = [&talon](const std::string& name) {
        const std::optional<solver::Card> card = CardOf(name);
        if (!card || talon.size == solver::kTalonCards) return false;
        talon.cards[talon.size++] = *card;
        return true;
    };
    for (const std::string& name : table.tripsOnDisplay)
        if (!push(name)) return false;
    // The waste is pushed first, so the cards before this index are the drawn ones and the stock
    // follows.
    talon.drawn = talon.size;
    // What the next taps will draw, which must be what the stock's list holds.
    if (table.deckLocation < 0 || table.deckLocation > table.trips ||
        static_cast<std::size_t>(table.trips) != table.deckTrips.size())
        return false;
    // Walks the stock's list alongside the trips still to be drawn. With deckLocation 2 and 8
    // trips, trips 2 to 7 must name the cards of deck in the same order.
    std::size_t next = 0;
    for (std::size_t i = static_cast<std::size_t>(table.deckLocation); i < table.deckTrips.size(); ++i)
        for (const std::string& name : table.deckTrips[i])
            if (next >= table.deck.size() || table.deck[next++] != name || !push(name)) return false;
    // Cards left over in deck, which no trip would draw, also make the table unreadable.
    return next == table.deck.size();
}
}  // namespace

solver::Position TableReader::FromDeal(const Solitaire::Deal& deal) {
    solver::Position position;
    for (std::size_t i = 0; i < deal.columns.size(); ++i) {
        solver::Column& column = position.columns[i];
        for (const std::string& name : deal.columns[i]) column.Push(*CardOf(name));
        // Only the last card of a dealt column is face up: 7 cards give 6 face down. The column
        // must hold at least one card.
        column.faceDown = static_cast<std::uint8_t>(column.size - 1);
    }
    for (const std::string& name : deal.deck) position.talon.cards[position.talon.size++] = *CardOf(name);
    return position;
}

std::optional<solver::Position> TableReader::FromTable(const Solitaire& table) {
    if (!table.ColumnDealt(solver::kColumns - 1)) return std::nullopt;
    solver::Position position;
    for (int row = 0; row < solver::kColumns; ++row)
        if (!ReadColumn(table, row, position.columns[static_cast<std::size_t>(row)])) return std::nullopt;
    if (!ReadFoundations(table, position.foundations) || !ReadTalon(table, position.talon))
        return std::nullopt;
    // The readers above each look at their own pile and don't compare piles, so the position is
    // judged as a whole once it is filled.
    if (!position.Sound()) return std::nullopt;
    return position;
}
