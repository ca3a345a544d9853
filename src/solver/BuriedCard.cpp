#include "solver/BuriedCard.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace solver {

namespace {
using CardSet = std::uint64_t;

CardSet Bit(Card card) { return CardSet{1} << card; }

// A card that may not go home before one beneath it: the places it could move to, and the cards
// beneath it.
struct Stuck {
    CardSet places;
    CardSet beneath;
};

bool MustMoveAside(Card card, CardSet beneath) {
    const int rank = RankOf(card);
    if (rank == kRanks) return false;
    const CardSet lower = (Bit(static_cast<Card>(rank - 1)) - 1) << MakeCard(SuitOf(card), 1);
    return (beneath & lower) != 0;
}

CardSet Places(Card card) {
    const int suit = SuitOf(card);
    const int rank = RankOf(card) + 1;
    return Bit(MakeCard(suit ^ 1, rank)) | Bit(MakeCard(suit ^ 3, rank));
}
}  // namespace

bool HasBuriedCard(const Position& position) {
    std::array<Stuck, kCards> stuck;
    std::size_t count = 0;
    for (const Column& column : position.columns) {
        CardSet beneath = 0;
        // Only cards with nothing face up beneath them: a run from lower down would carry the others.
        for (int i = 0; i <= column.faceDown && i < column.size; ++i) {
            const Card card = column.cards[static_cast<std::size_t>(i)];
            if (MustMoveAside(card, beneath)) stuck[count++] = {Places(card), beneath};
            beneath |= Bit(card);
        }
    }
    // Drops the cards that have a place outside what the others cover, until the rest hold.
    for (bool dropped = true; dropped && count > 0;) {
        CardSet covered = 0;
        for (std::size_t i = 0; i < count; ++i) covered |= stuck[i].beneath;
        dropped = false;
        for (std::size_t i = 0; i < count;) {
            if ((stuck[i].places & ~covered) != 0) {
                stuck[i] = stuck[--count];
                dropped = true;
            } else {
                ++i;
            }
        }
    }
    return count > 0;
}

}  // namespace solver
