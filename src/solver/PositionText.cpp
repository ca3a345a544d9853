/*
 * Writes a position as lines of text and reads such lines back. FromText picks the pile by a
 * line's first word and hands the other words to ReadCards, whose callback puts each card in place
 * or refuses it. Columns fill in the order of their lines, while waste and stock go one after the
 * other into the same talon array. Position::Sound judges the whole only after the last line,
 * because a missing or repeated card shows only across piles.
 */
#include "solver/PositionText.h"

#include <sstream>

namespace solver {

namespace {
std::string CardsText(const Card* first, const Card* last) {
    std::string text;
    for (const Card* c = first; c != last; ++c) text.append(" ").append(CardName(*c));
    return text;
}

// A bar reaches take as an empty optional. If take refuses it, the bar goes on to ParseCard, which
// knows no such card, so a second bar in a column or one in the waste gives the usual error.
bool ReadCards(std::istringstream& in, std::string& error, auto&& take) {
    std::string word;
    while (in >> word) {
        if (word == "|" && take(std::nullopt)) continue;
        const std::optional<Card> card = ParseCard(word);
        if (!card || !take(card)) {
            error = "unexpected '" + word + "'";
            return false;
        }
    }
    return true;
}
}  // namespace

std::string ToText(const Position& position) {
    std::string text = "foundations";
    for (std::uint8_t rank : position.foundations) text.append(" ").append(std::to_string(rank));
    text.append("\n");
    // The bar is written even when no card lies face down, since without it FromText would count
    // every card as face down.
    for (const Column& column : position.columns)
        text.append("column")
            .append(CardsText(column.cards.data(), column.cards.data() + column.faceDown))
            .append(" |")
            .append(CardsText(column.cards.data() + column.faceDown, column.cards.data() + column.size))
            .append("\n");
    const Talon& talon = position.talon;
    text.append("waste").append(CardsText(talon.cards.data(), talon.cards.data() + talon.drawn)).append("\n");
    text.append("stock").append(CardsText(talon.cards.data() + talon.drawn, talon.cards.data() + talon.size));
    return text.append("\n");
}

std::optional<Position> FromText(std::string_view text, std::string& error) {
    Position position;
    int columns = 0;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string kind;
        if (!(in >> kind)) continue;
        bool read = true;
        if (kind == "foundations") {
            for (std::uint8_t& rank : position.foundations) {
                // Read as an int because a stream reads a std::uint8_t as a character, and the
                // digit 3 would come in as 51.
                int value = -1;
                if (!(in >> value) || value < 0 || value > kRanks) {
                    error = "foundations take four ranks from 0 to 13";
                    return std::nullopt;
                }
                rank = static_cast<std::uint8_t>(value);
            }
        } else if (kind == "column" && columns < kColumns) {
            Column& column = position.columns[static_cast<std::size_t>(columns++)];
            bool faceUp = false;
            read = ReadCards(in, error, [&](std::optional<Card> card) {
                // The first bar sets faceUp and yields true; a second finds it set and yields
                // false.
                if (!card) return !faceUp && (faceUp = true);
                if (column.size == kMaxColumnCards) return false;
                column.Push(*card);
                if (!faceUp) ++column.faceDown;
                return true;
            });
        } else if (kind == "waste" || kind == "stock") {
            Talon& talon = position.talon;
            // The waste is the front of the shared array, so stock cards already there would end
            // up counted as waste.
            if (kind == "waste" && talon.size > 0) {
                error = "the waste comes before the stock";
                return std::nullopt;
            }
            read = ReadCards(in, error, [&](std::optional<Card> card) {
                if (!card || talon.size == kTalonCards) return false;
                talon.cards[talon.size++] = *card;
                if (kind == "waste") ++talon.drawn;
                return true;
            });
        } else {
            // An eighth column line ends here too, as the branch above takes only seven.
            error = "unexpected line '" + line + "'";
            return std::nullopt;
        }
        if (!read) return std::nullopt;
    }
    if (columns != kColumns) {
        error = "a position has seven columns";
        return std::nullopt;
    }
    // This also refuses a column of cards without a bar: "column H4" gives size 1 and faceDown 1,
    // a hidden card on top.
    if (!position.Sound()) {
        error = "not every card once, or a column's run out of order";
        return std::nullopt;
    }
    return position;
}

}  // namespace solver
