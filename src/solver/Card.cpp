/*
 * Turns a card into its short name and back through the two tables below, so every card from 0 to
 * 51 survives the round trip.
 */
#include "solver/Card.h"

#include <array>

namespace solver {

namespace {
// A letter's place here is the suit's index in the card number, so the order must agree with
// IsRed, which takes 1 and 3 as red.
constexpr std::string_view kSuitLetters = "CHSD";
constexpr std::array<std::string_view, kRanks> kValueTexts{"A", "2", "3",  "4", "5", "6", "7",
                                                           "8", "9", "10", "J", "Q", "K"};
}  // namespace

std::string CardName(Card card) {
    return std::string(1, kSuitLetters[static_cast<std::size_t>(SuitOf(card))])
        .append(kValueTexts[static_cast<std::size_t>(RankOf(card) - 1)]);
}

std::optional<Card> ParseCard(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const std::size_t suit = kSuitLetters.find(name.front());
    if (suit == std::string_view::npos) return std::nullopt;
    // The whole rest of the name has to match, so neither "H" nor "H100" gives a card.
    for (std::size_t i = 0; i < kValueTexts.size(); ++i)
        if (name.substr(1) == kValueTexts[i])
            return MakeCard(static_cast<int>(suit), static_cast<int>(i) + 1);
    return std::nullopt;
}

}  // namespace solver
