/*
 * Counts, checks and compares positions, and takes cards out of the talon. Each pile is a fixed
 * array with a size beside it, so whatever lies past the size is left over and must not be read as
 * a card. The size checks in Sound and the comparisons both keep to that rule.
 */
#include "solver/Position.h"

#include <algorithm>

namespace solver {

// The later cards close the gap, and the boundary follows when the card was in the waste: with 5
// cards and 3 drawn, removing index 2 leaves 4 and 2, so the next card to draw stays the same.
void Talon::Remove(int index) {
    std::copy(cards.begin() + index + 1, cards.begin() + size, cards.begin() + index);
    --size;
    if (index < drawn) --drawn;
}

int Position::CardsHome() const {
    int home = 0;
    for (std::uint8_t rank : foundations) home += rank;
    return home;
}

bool Position::Sound() const {
    std::array<bool, kCards> seen{};
    // The range test comes first because it guards the index into seen.
    auto see = [&seen](Card card) {
        if (card >= kCards || seen[card]) return false;
        return seen[card] = true;
    };
    for (int suit = 0; suit < kSuits; ++suit) {
        if (foundations[static_cast<std::size_t>(suit)] > kRanks) return false;
        for (int rank = 1; rank <= foundations[static_cast<std::size_t>(suit)]; ++rank)
            if (!see(MakeCard(suit, rank))) return false;
    }
    for (const Column& column : columns) {
        if (column.size > kMaxColumnCards || column.faceDown > column.size) return false;
        if (column.faceDown > 0 && column.faceDown == column.size) return false;  // a hidden card on top
        for (int i = 0; i < column.size; ++i) {
            if (!see(column.cards[static_cast<std::size_t>(i)])) return false;
            // The lowest face-up card may lie on anything: with 2 face down, the first pair
            // compared is indexes 3 and 2.
            if (i > column.faceDown && !FitsOn(column.cards[static_cast<std::size_t>(i)],
                                               column.cards[static_cast<std::size_t>(i - 1)]))
                return false;
        }
    }
    if (talon.size > kTalonCards || talon.drawn > talon.size) return false;
    for (int i = 0; i < talon.size; ++i)
        if (!see(talon.cards[static_cast<std::size_t>(i)])) return false;
    // Duplicates have failed by now, so this finds the missing cards.
    return std::all_of(seen.begin(), seen.end(), [](bool s) { return s; });
}

bool operator==(const Column& a, const Column& b) {
    return a.size == b.size && a.faceDown == b.faceDown &&
           std::equal(a.cards.begin(), a.cards.begin() + a.size, b.cards.begin());
}

bool operator==(const Talon& a, const Talon& b) {
    return a.size == b.size && a.drawn == b.drawn &&
           std::equal(a.cards.begin(), a.cards.begin() + a.size, b.cards.begin());
}

// Stricter than CanonicalHash: the order of the columns and the number of cards drawn count here.
bool operator==(const Position& a, const Position& b) {
    return a.columns == b.columns && a.foundations == b.foundations && a.talon == b.talon;
}

}  // namespace solver
