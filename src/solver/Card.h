#pragma once
// A card as a small integer: 13 times its suit's index plus its rank less one, the suits in the
// table's canonical order (clubs, hearts, spades, diamonds), so 0 is the ace of clubs and 51 the king
// of diamonds. Clubs and spades are black.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace solver {

using Card = std::uint8_t;

inline constexpr int kSuits = 4;
inline constexpr int kRanks = 13;
inline constexpr int kCards = kSuits * kRanks;

// A set of cards, one bit each.
using CardSet = std::uint64_t;
constexpr CardSet CardBit(int card) { return CardSet{1} << card; }
constexpr bool Has(CardSet set, int card) { return (set >> card & 1u) != 0; }

constexpr Card MakeCard(int suit, int rank) { return static_cast<Card>(suit * kRanks + rank - 1); }
constexpr int SuitOf(Card card) { return card / kRanks; }
// 1 (ace) to 13 (king).
constexpr int RankOf(Card card) { return card % kRanks + 1; }
constexpr bool IsRed(Card card) { return SuitOf(card) == 1 || SuitOf(card) == 3; }
// A card may lie on another in a column: one rank lower, the other colour.
constexpr bool FitsOn(Card card, Card below) {
    return RankOf(card) + 1 == RankOf(below) && IsRed(card) != IsRed(below);
}

inline constexpr CardSet kKings = CardBit(MakeCard(0, kRanks)) | CardBit(MakeCard(1, kRanks)) |
                                  CardBit(MakeCard(2, kRanks)) | CardBit(MakeCard(3, kRanks));

// The card's name as the table spells it: suit letter and value text ("CA", "H10", "DK").
std::string CardName(Card card);
// The card a name spells, or nothing.
std::optional<Card> ParseCard(std::string_view name);

}  // namespace solver
