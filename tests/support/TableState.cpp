/*
 * Flattens the table into a map from fact name to text, so that comparing two moments is plain
 * string comparison. Both public factories go through one builder and differ only in whether depth
 * is written for waste and stock cards. Positions are written with three decimals, so smaller
 * differences do not show. Card facts are keyed by name, so two objects of one name would leave a
 * single entry.
 */
#include "support/TableState.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/render/SpriteRenderer.h"
#include "support/GameSceneEngine.h"
#include "table/Selectable.h"

namespace test_support {

namespace {
// Each name is followed by a space, the last one too; an empty list gives an empty text.
std::string Join(const Solitaire::CardList& names) {
    std::string text;
    for (const std::string& name : names) text += name + " ";
    return text;
}

std::string Place(engine::Vec3 v, bool withDepth = true) {
    char text[80];
    // Adding zero writes -0 as 0.
    if (withDepth)
        std::snprintf(text, sizeof text, "(%.3f %.3f %.3f)", v.x + 0.0, v.y + 0.0, v.z + 0.0);
    else
        std::snprintf(text, sizeof text, "(%.3f %.3f)", v.x + 0.0, v.y + 0.0);
    return text;
}

TableState StateOf(GameSceneEngine& game, bool withWasteDepth) {
    TableState state;
    auto& facts = state.facts;
    Solitaire& table = game.table();
    for (int i = 0; i < 7; ++i) facts["column " + std::to_string(i)] = Join(*table.Column(i));
    facts["waste"] = Join(table.tripsOnDisplay);
    facts["stock"] = Join(table.deck);
    std::string groups;
    // Starts at deckLocation, so groups already drawn stay out of the fact. The bar after each
    // group makes the same cards grouped differently compare as different.
    for (std::size_t g = static_cast<std::size_t>(table.deckLocation); g < table.deckTrips.size(); ++g)
        groups += Join(table.deckTrips[g]) + "| ";
    facts["stock groups to draw"] = groups;
    facts["stock shown"] = std::to_string(table.deckButton->GetComponent<engine::SpriteRenderer>()->enabled);
    facts["stock count"] = table.deckCountText->text;
    for (int k = 0; k < 4; ++k) {
        const Selectable& f = *table.topPos[static_cast<std::size_t>(k)]->GetComponent<Selectable>();
        facts["foundation " + std::to_string(k)] = f.suit + std::to_string(f.value);
    }
    // A card of the stock keeps the depth the waste gave it when it moves on to a pile.
    const Solitaire::CardList stockCards =
        table.dealSeed ? Solitaire::NewDeal(*table.dealSeed).deck : Solitaire::CardList{};
    // The stock's original cards come from dealing the seed again, because the current deck no
    // longer names those that have moved on. Without a seed the list is empty, and only cards now
    // on the waste lose their depth.
    const auto fromStock = [&](const std::string& name) {
        return std::find(stockCards.begin(), stockCards.end(), name) != stockCards.end();
    };
    game.scene().ForEachObject([&](engine::GameObject& o) {
        if (o.tag != "Card") return;
        const Selectable& r = *o.GetComponent<Selectable>();
        // A stock card moved to a column has inDeckPile false, yet fromStock still drops its
        // depth; a card dealt to a column keeps its depth in both kinds of picture.
        const bool depth = withWasteDepth || (!r.inDeckPile && !fromStock(o.name));
        facts["card " + o.name] = "on " + (o.parent() ? o.parent()->name : "-") + (r.top ? " top" : "") +
                                  (r.inDeckPile ? " waste" : "") + " row " + std::to_string(r.row) +
                                  (r.faceUp ? " up" : " down") + " rests " + Place(r.Location, depth) +
                                  " at " + Place(o.localPosition, depth);
    });
    return state;
}
}  // namespace

TableState TableState::Of(GameSceneEngine& game) { return StateOf(game, true); }

TableState TableState::WithoutWasteDepthOf(GameSceneEngine& game) { return StateOf(game, false); }

// Goes through the keys of both sides, so a fact held by only one of them shows as "(none)" on the
// other. Equal states give an empty text.
std::string TableState::Diff(const TableState& other) const {
    std::set<std::string> keys;
    for (const auto& [key, value] : facts) keys.insert(key);
    for (const auto& [key, value] : other.facts) keys.insert(key);
    std::string text;
    for (const std::string& key : keys) {
        auto a = facts.find(key), b = other.facts.find(key);
        const std::string va = a == facts.end() ? "(none)" : a->second,
                          vb = b == other.facts.end() ? "(none)" : b->second;
        if (va != vb) text += key + ": " + va + " | " + vb + "\n";
    }
    return text;
}

}  // namespace test_support
