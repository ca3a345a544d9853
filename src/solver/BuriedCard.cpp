#include "solver/BuriedCard.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace solver {

namespace {
using CardSet = std::uint64_t;

constexpr CardSet Bit(Card card) { return CardSet{1} << card; }

// A card of a buried set: the places its moves need (its own and those of the face-up cards beneath
// it, which could carry it off in a run), the lower cards of its suit (one of them must go home
// before it can), and the cards beneath it.
struct Stuck {
    Card card;
    CardSet places;
    CardSet lower;
    CardSet beneath;
};

constexpr CardSet LowerOfSuit(Card card) {
    return (Bit(static_cast<Card>(RankOf(card) - 1)) - 1) << MakeCard(SuitOf(card), 1);
}

// The cards of the rank above in the other colour; none for a king.
constexpr CardSet Places(Card card) {
    if (RankOf(card) == kRanks) return 0;
    const int suit = SuitOf(card);
    const int rank = RankOf(card) + 1;
    return Bit(MakeCard(suit ^ 1, rank)) | Bit(MakeCard(suit ^ 3, rank));
}

// Worked out once, as the check runs on every position searched.
template <CardSet (*Of)(Card)>
constexpr std::array<CardSet, kCards> TableOf() {
    std::array<CardSet, kCards> table{};
    for (int card = 0; card < kCards; ++card)
        table[static_cast<std::size_t>(card)] = Of(static_cast<Card>(card));
    return table;
}
constexpr std::array<CardSet, kCards> kPlaces = TableOf<Places>();
constexpr std::array<CardSet, kCards> kLower = TableOf<LowerOfSuit>();

// The places that can never be a column's top while the covered cards stay: the covered ones, and the
// cards off the columns (no king) whose own places are such, or which lie on their foundation under
// such a card. A card enters a column only onto one of its places, so the first of them to enter would
// need a place that already had; the higher ranks first, as a card's places are a rank higher.
CardSet BlockedPlaces(CardSet covered, CardSet offColumns, CardSet underOnFoundation) {
    // The aces of the four suits: shifted by a rank less one, the cards of that rank.
    constexpr CardSet kAces =
        Bit(MakeCard(0, 1)) | Bit(MakeCard(1, 1)) | Bit(MakeCard(2, 1)) | Bit(MakeCard(3, 1));
    CardSet blocked = covered;
    for (int rank = kRanks - 1; rank >= 1; --rank) {
        for (CardSet rest = offColumns & kAces << (rank - 1); rest != 0; rest &= rest - 1) {
            const Card card = static_cast<Card>(std::countr_zero(rest));
            const bool underBlocked = (underOnFoundation & Bit(card)) != 0 && (blocked & Bit(card + 1)) != 0;
            if (underBlocked || (kPlaces[card] & ~blocked) == 0) blocked |= Bit(card);
        }
    }
    return blocked;
}

// The cards that lie on their foundation under another.
CardSet UnderOnFoundation(const Position& position) {
    CardSet under = 0;
    for (int suit = 0; suit < kSuits; ++suit) {
        const int rank = position.foundations[static_cast<std::size_t>(suit)];
        if (rank > 1) under |= (Bit(static_cast<Card>(rank - 1)) - 1) << MakeCard(suit, 1);
    }
    return under;
}
}  // namespace

bool HasBuriedCard(const Position& position) {
    std::array<Stuck, kCards> stuck;
    // Each column's cards take the slots from its first to the next column's first, lowest first.
    std::array<std::uint64_t, kColumns> columnSlots{};
    std::size_t count = 0;
    CardSet inColumns = 0;
    for (std::size_t c = 0; c < kColumns; ++c) {
        const Column& column = position.columns[c];
        const std::size_t first = count;
        CardSet beneath = 0;
        // A run whose lowest card is the column's first takes everything beneath its cards along, so
        // only the moves of cards higher up lose cards beneath them; a king cannot be kept from an
        // empty column.
        CardSet places = 0;
        bool kingBeneath = false;
        for (int i = 0; i < column.size; ++i) {
            const Card card = column.cards[static_cast<std::size_t>(i)];
            inColumns |= Bit(card);
            if (i <= column.faceDown) {  // no face-up card beneath it to carry it
                places = 0;
                kingBeneath = false;
            }
            if (i > 0) {
                kingBeneath = kingBeneath || kPlaces[card] == 0;
                places |= kPlaces[card];
            }
            if (!kingBeneath) stuck[count++] = {card, places, kLower[card], beneath};
            beneath |= Bit(card);
        }
        columnSlots[c] = (std::uint64_t{1} << count) - (std::uint64_t{1} << first);
    }
    const CardSet offColumns = ~inColumns & ((CardSet{1} << kCards) - 1);
    const CardSet underOnFoundation = UnderOnFoundation(position);
    // Drops the cards that have a place outside what the others cover, or that could go home (their
    // suit's lower cards all free, and no card of the set above them), until the rest hold. A column's
    // cards of the set lie beneath its highest one, so that one alone tells what the column holds,
    // and only that one could go home; a column's highest ones are dropped at once, so that the next
    // ones down are judged in the same round.
    std::uint64_t alive = count == kCards ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    std::array<CardSet, kColumns> covers{};
    std::array<CardSet, kColumns> holds{};
    auto highest = [&](std::size_t c) -> const Stuck* {
        const std::uint64_t slots = alive & columnSlots[c];
        return slots == 0 ? nullptr : &stuck[static_cast<std::size_t>(63 - std::countl_zero(slots))];
    };
    auto hold = [&](std::size_t c) {
        const Stuck* top = highest(c);
        covers[c] = top ? top->beneath : 0;
        holds[c] = top ? top->beneath | Bit(top->card) : 0;
    };
    auto all = [](const std::array<CardSet, kColumns>& sets) {
        CardSet set = 0;
        for (const CardSet s : sets) set |= s;
        return set;
    };
    for (std::size_t c = 0; c < kColumns; ++c) hold(c);
    for (bool dropped = true; dropped && alive != 0;) {
        dropped = false;
        const CardSet blocked = BlockedPlaces(all(covers), offColumns, underOnFoundation);
        CardSet held = all(holds);
        for (std::size_t c = 0; c < kColumns; ++c) {
            for (const Stuck* top = highest(c);
                 top && ((top->places & ~blocked) != 0 || (top->lower & held) == 0); top = highest(c)) {
                alive &= ~(std::uint64_t{1} << (top - stuck.data()));
                held &= ~holds[c];  // the columns' cards are apart
                hold(c);
                held |= holds[c];
                dropped = true;
            }
            const Stuck* top = highest(c);
            for (std::uint64_t rest =
                     top ? alive & columnSlots[c] & ~(std::uint64_t{1} << (top - stuck.data())) : 0;
                 rest != 0; rest &= rest - 1) {
                const int slot = std::countr_zero(rest);
                if ((stuck[static_cast<std::size_t>(slot)].places & ~blocked) != 0) {
                    alive &= ~(std::uint64_t{1} << slot);
                    dropped = true;
                }
            }
        }
    }
    return alive != 0;
}

}  // namespace solver
