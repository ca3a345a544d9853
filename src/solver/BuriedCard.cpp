#include "solver/BuriedCard.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace solver {

namespace {
// The cards of one suit, as they lie in a set: 13 bits from the suit's ace up.
constexpr CardSet kSuitBits = CardBit(kRanks) - 1;
constexpr CardSet kAllCards = CardBit(kCards) - 1;

constexpr CardSet Suit(CardSet set, int suit) { return set >> (suit * kRanks) & kSuitBits; }
constexpr CardSet InSuit(CardSet ranks, int suit) { return ranks << (suit * kRanks); }

constexpr CardSet LowerOfSuit(Card card) {
    return (CardBit(RankOf(card) - 1) - 1) << MakeCard(SuitOf(card), 1);
}

// Worked out once, as the check runs on every position searched.
constexpr std::array<CardSet, kCards> kLower = [] {
    std::array<CardSet, kCards> table{};
    for (int card = 0; card < kCards; ++card)
        table[static_cast<std::size_t>(card)] = LowerOfSuit(static_cast<Card>(card));
    return table;
}();

// The cards, no king, whose places (both cards of the rank above in the other colour) all lie in the
// set, for the four suits at once: a suit's bits shifted down by one are the rank above.
constexpr CardSet PlacesIn(CardSet set) {
    const CardSet redAbove = (Suit(set, 1) & Suit(set, 3)) >> 1;
    const CardSet blackAbove = (Suit(set, 0) & Suit(set, 2)) >> 1;
    return (InSuit(redAbove, 0) | InSuit(redAbove, 2) | InSuit(blackAbove, 1) | InSuit(blackAbove, 3)) &
           ~kKings;
}

// The places that can never be a column's top while the covered cards stay: the covered ones, and the
// cards off the columns (no king) whose own places are such, or which lie on their foundation under
// such a card. A card enters a column only onto one of its places, so the first of them to enter would
// need a place that already had. Each card's test looks only at the rank above, so adding the cards
// that pass until none is left gives the same set whatever the order.
CardSet BlockedPlaces(CardSet covered, CardSet offColumns, CardSet underOnFoundation) {
    CardSet blocked = covered;
    for (;;) {
        const CardSet more =
            offColumns & ~blocked & (PlacesIn(blocked) | (underOnFoundation & ~kKings & blocked >> 1));
        if (more == 0) return blocked;
        blocked |= more;
    }
}

// The cards that lie on their foundation under another.
CardSet UnderOnFoundation(const Position& position) {
    CardSet under = 0;
    for (int suit = 0; suit < kSuits; ++suit) {
        const int rank = position.foundations[static_cast<std::size_t>(suit)];
        if (rank > 1) under |= InSuit(CardBit(rank - 1) - 1, suit);
    }
    return under;
}

// A column as the check sees it: beneath[i] is the set of its cards below its i-th, and `top` its
// highest card still in the buried set (-1 for none).
struct Pile {
    std::array<CardSet, kMaxColumnCards + 1> beneath;
    const Column* column;
    int top;

    Card CardAt(int i) const { return column->cards[static_cast<std::size_t>(i)]; }
    CardSet Covers() const { return top < 0 ? 0 : beneath[static_cast<std::size_t>(top)]; }
    CardSet Holds() const { return beneath[static_cast<std::size_t>(top + 1)]; }
};

// Lowers the pile's top past the cards that cannot stay in the set: those with a place outside the
// blocked ones (the places of a card are its own and those of the face-up cards beneath it that
// could carry it off in a run; none for the column's first card, whose run frees nothing; a king
// needs none but cannot be kept from an empty column, so `placesBlocked` never holds one), and the
// top when none of its suit's lower cards is held, as it could go home. `held` follows the pile.
void Settle(Pile& pile, CardSet placesBlocked, CardSet& held) {
    const Column& column = *pile.column;
    const int faceDown = column.faceDown;
    held &= ~pile.Holds();
    if (pile.top >= faceDown) {
        int moved = faceDown > 0 ? faceDown : 1;  // the lowest face-up card with places to need
        // Most often the whole run's places are blocked, which one look at the set tells.
        const CardSet run = pile.Holds() & ~pile.beneath[static_cast<std::size_t>(moved)];
        if ((run & ~placesBlocked) != 0) {
            while (Has(placesBlocked, pile.CardAt(moved))) ++moved;
            pile.top = moved - 1;
        }
    }
    for (; pile.top >= 0; --pile.top) {
        const int top = pile.top;
        if (top > 0 && top < faceDown && !Has(placesBlocked, pile.CardAt(top))) continue;
        if ((kLower[pile.CardAt(top)] & (held | pile.Holds())) != 0) break;
    }
    held |= pile.Holds();
}
}  // namespace

// The set is the largest one in which no card must leave by the rules above. A card that must leave
// a set must leave every smaller one too (fewer cards held and blocked), so dropping such cards in
// any order ends at that largest set; and the blocked places and held cards depend only on each
// column's highest card of the set, so the others are judged when they come to the top.
bool HasBuriedCard(const Position& position) {
    std::array<Pile, kColumns> piles;
    CardSet inColumns = 0;
    for (std::size_t c = 0; c < kColumns; ++c) {
        Pile& pile = piles[c];
        const Column& column = position.columns[c];
        pile.column = &column;
        pile.top = column.size - 1;
        pile.beneath[0] = 0;
        for (int i = 0; i < column.size; ++i)
            pile.beneath[static_cast<std::size_t>(i + 1)] =
                pile.beneath[static_cast<std::size_t>(i)] |
                CardBit(column.cards[static_cast<std::size_t>(i)]);
        inColumns |= pile.Holds();
    }
    const CardSet offColumns = ~inColumns & kAllCards;
    const CardSet underOnFoundation = UnderOnFoundation(position);
    for (bool moved = true; moved;) {
        moved = false;
        CardSet covered = 0;
        CardSet held = 0;
        for (const Pile& pile : piles) {
            covered |= pile.Covers();
            held |= pile.Holds();
        }
        if (held == 0) return false;
        const CardSet placesBlocked = PlacesIn(BlockedPlaces(covered, offColumns, underOnFoundation));
        for (Pile& pile : piles) {
            const int top = pile.top;
            if (top < 0) continue;
            Settle(pile, placesBlocked, held);
            moved = moved || pile.top != top;
        }
    }
    for (const Pile& pile : piles)
        if (pile.top >= 0) return true;
    return false;
}

}  // namespace solver
