#include "solver/BuriedCard.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace solver {

namespace {
using CardSet = std::uint64_t;

CardSet Bit(Card card) { return CardSet{1} << card; }

// A card that cannot leave while the cards of a buried set stay: the places it could move to, the
// lower cards of its suit (one of them must go home first), and the cards beneath it.
struct Stuck {
    CardSet self;
    CardSet places;
    CardSet lower;
    CardSet beneath;
};

CardSet LowerOfSuit(Card card) {
    return (Bit(static_cast<Card>(RankOf(card) - 1)) - 1) << MakeCard(SuitOf(card), 1);
}

CardSet Places(Card card) {
    const int suit = SuitOf(card);
    const int rank = RankOf(card) + 1;
    return Bit(MakeCard(suit ^ 1, rank)) | Bit(MakeCard(suit ^ 3, rank));
}

// The places that can never be a column's top while the covered cards stay: the covered ones, and the
// cards off the columns (no king) whose own places are such. A card enters a column only onto one of
// its places, so the first of them to enter would need a place that already had; the higher ranks
// first, as a card's places are a rank higher.
CardSet BlockedPlaces(CardSet covered, CardSet offColumns) {
    CardSet blocked = covered;
    for (int rank = kRanks - 1; rank > 1; --rank) {
        for (int suit = 0; suit < kSuits; ++suit) {
            const Card card = MakeCard(suit, rank);
            if ((offColumns & Bit(card)) != 0 && (Places(card) & ~blocked) == 0) blocked |= Bit(card);
        }
    }
    return blocked;
}
}  // namespace

bool HasBuriedCard(const Position& position) {
    std::array<Stuck, kCards> stuck;
    std::size_t count = 0;
    CardSet inColumns = 0;
    for (const Column& column : position.columns) {
        for (int i = 0; i < column.size; ++i) inColumns |= Bit(column.cards[static_cast<std::size_t>(i)]);
        CardSet beneath = 0;
        // Only cards with nothing face up beneath them: a run from lower down would carry the others.
        for (int i = 0; i <= column.faceDown && i < column.size; ++i) {
            const Card card = column.cards[static_cast<std::size_t>(i)];
            if (RankOf(card) != 1 && RankOf(card) != kRanks)
                stuck[count++] = {Bit(card), Places(card), LowerOfSuit(card), beneath};
            beneath |= Bit(card);
        }
    }
    // Drops the cards that have a place outside what the others cover, or whose suit's lower cards
    // are all free, until the rest hold.
    for (bool dropped = true; dropped && count > 0;) {
        CardSet covered = 0;
        CardSet held = 0;
        for (std::size_t i = 0; i < count; ++i) {
            covered |= stuck[i].beneath;
            held |= stuck[i].self;
        }
        held |= covered;
        const CardSet blocked = BlockedPlaces(covered, ~inColumns & ((CardSet{1} << kCards) - 1));
        dropped = false;
        for (std::size_t i = 0; i < count;) {
            if ((stuck[i].places & ~blocked) != 0 || (stuck[i].lower & held) == 0) {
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
