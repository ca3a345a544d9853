/*
 * Chooses the next script line for a simple player from a dump of the game's state. Next builds a
 * Table from the dump, then tries plays in a fixed order: a card to its foundation, a run whose
 * move turns up a card or frees a column for a king, the waste card onto a column, and last a tap
 * on the stock. The count of draws since the last play carries over between calls and ends the
 * game with an empty line once drawing has stopped helping.
 */
#include "support/Planner.h"

#include <map>
#include <optional>
#include <vector>

namespace test_support {

namespace {
using Json = nlohmann::ordered_json;

struct Card {
    std::string name;
    std::string suit;
    int value = 0;
    bool faceUp = false;
};

bool Black(const std::string& suit) { return suit == "C" || suit == "S"; }

// For example H6 goes on a face-up S7: 7 is 6 + 1 and the colours differ.
bool GoesOn(const Card& moving, const Card& target) {
    return target.faceUp && target.value == moving.value + 1 && Black(target.suit) != Black(moving.suit);
}

class Table {
  public:
    // Keeps a reference to the state, which must outlive the table.
    explicit Table(const Json& s) : state_(s) {
        std::map<std::string, std::string> childOf;  // parent name -> child name
        for (const auto& [name, card] : s["cards"].items())
            if (card["parent"].is_string()) childOf[card["parent"].get<std::string>()] = name;
        for (const auto& column : s["columns"]) {
            std::vector<Card> pile;
            for (const auto& name : column) pile.push_back(CardOf(name.get<std::string>()));
            // Follows the parent links from the column's last listed card, adding whatever has
            // been stacked on it. An empty column starts at the end, as it has no back() to look
            // up.
            for (auto it = pile.empty() ? childOf.end() : childOf.find(pile.back().name); it != childOf.end();
                 it = childOf.find(it->second))
                pile.push_back(CardOf(it->second));
            piles.push_back(pile);
        }
        for (const auto& f : s["foundations"]) {
            foundationValue.push_back(f["value"].get<int>());
            foundationSuit.push_back(f["suit"].is_string() ? f["suit"].get<std::string>() : "");
        }
        if (!s["waste"].empty()) wasteTop = CardOf(s["waste"].back().get<std::string>());
    }

    Card CardOf(const std::string& name) const {
        const Json& c = state_["cards"][name];
        return {name, c["suit"].is_string() ? c["suit"].get<std::string>() : "", c["value"].get<int>(),
                c["faceUp"].get<bool>()};
    }

    // An ace takes any empty foundation; H5 needs the one that holds hearts at 4.
    bool GoesHome(const Card& card) const {
        for (std::size_t k = 0; k < foundationValue.size(); ++k) {
            if (card.value == 1 && foundationValue[k] == 0) return true;
            if (card.value > 1 && foundationSuit[k] == card.suit && foundationValue[k] + 1 == card.value)
                return true;
        }
        return false;
    }

    // Where a card (with what lies on it) may go in the tableau: a column's top card, or an empty
    // column's base for a king.
    std::optional<std::string> ColumnFor(const Card& card, std::size_t besides) const {
        // The leftmost fit wins. Passing piles.size() as `besides` leaves no column out.
        for (std::size_t j = 0; j < piles.size(); ++j) {
            if (j == besides) continue;
            if (piles[j].empty()) {
                if (card.value == 13) return "Bottom" + std::to_string(j);
            } else if (GoesOn(card, piles[j].back())) {
                return piles[j].back().name;
            }
        }
        return std::nullopt;
    }

    // Gives the pile's size when no card is face up, so callers must check before indexing.
    std::size_t FirstFaceUp(std::size_t i) const {
        std::size_t f = 0;
        while (f < piles[i].size() && !piles[i][f].faceUp) ++f;
        return f;
    }

    // A king at the base of its column (f == 0) does not count, as it already has a column.
    bool KingWaiting() const {
        if (wasteTop && wasteTop->value == 13) return true;
        for (std::size_t i = 0; i < piles.size(); ++i) {
            const std::size_t f = FirstFaceUp(i);
            if (f > 0 && f < piles[i].size() && piles[i][f].value == 13) return true;
        }
        return false;
    }

    std::vector<std::vector<Card>> piles;
    std::vector<int> foundationValue;
    std::vector<std::string> foundationSuit;
    std::optional<Card> wasteTop;

  private:
    const Json& state_;
};
}  // namespace

std::string Planner::Next(const Json& state) {
    const Table t(state);
    auto played = [&](std::string line) {
        drawsWithoutPlay_ = 0;
        return line;
    };
    for (const auto& pile : t.piles)
        if (!pile.empty() && t.GoesHome(pile.back())) return played("tap " + pile.back().name);
    if (t.wasteTop && t.GoesHome(*t.wasteTop)) return played("tap " + t.wasteTop->name);

    for (std::size_t i = 0; i < t.piles.size(); ++i) {
        const std::size_t f = t.FirstFaceUp(i);
        if (f >= t.piles[i].size()) continue;
        const Card& lowest = t.piles[i][f];
        // Moving a king that already heads its column frees nothing.
        const bool turnsUp = f > 0;
        // Emptying a column pays only if a king can take it, since ColumnFor lets nothing else
        // onto an empty base.
        const bool freesColumn = f == 0 && lowest.value != 13 && t.KingWaiting();
        if (!turnsUp && !freesColumn) continue;
        if (auto target = t.ColumnFor(lowest, i)) return played("drag " + lowest.name + " " + *target);
    }
    if (t.wasteTop)
        if (auto target = t.ColumnFor(*t.wasteTop, t.piles.size()))
            return played("drag " + t.wasteTop->name + " " + *target);

    // With 24 cards in stock and waste the limit is 25, so 26 draws in a row are made before
    // giving up. Any play sets the count back to zero.
    const std::size_t inStock = state["deck"].size() + state["waste"].size();
    if (inStock == 0 || drawsWithoutPlay_ > static_cast<int>(inStock) + 1) return "";
    ++drawsWithoutPlay_;
    return "tap DeckButton";
}

}  // namespace test_support
