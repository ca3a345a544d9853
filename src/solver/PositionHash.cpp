#include "solver/PositionHash.h"

#include <array>

namespace solver {

namespace {
// What a card lies on: another card, or (this value) nothing, at a column's bottom or the talon's start.
constexpr int kNothing = kCards;
constexpr int kBelow = kCards + 1;

// A card's three kinds of place: face down in a column, face up in one, or in the talon.
enum Place { kFaceDown, kFaceUp, kInTalon, kPlaces };

// The finaliser of splitmix64: every input bit reaches every output bit.
constexpr std::uint64_t Mix(std::uint64_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A random word for every card in every kind of place on every card it could lie on, fixed at compile
// time so that keys are the same from run to run.
using Words = std::array<std::array<std::array<std::uint64_t, kBelow>, kCards>, kPlaces>;

constexpr Words MakeWords() {
    Words words{};
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
    for (auto& place : words)
        for (auto& card : place)
            for (std::uint64_t& word : card) word = Mix(state += 0x9E3779B97F4A7C15ull);
    return words;
}

constexpr Words kWords = MakeWords();
}  // namespace

// A column is told by which card lies on which, so the key is the same whatever the order of the
// columns: the exclusive-or of one word for each card, chosen by the card, what it lies on and whether
// it is face down. The talon is told the same way by each card's predecessor. The foundations hold the
// cards that are nowhere else, so they need no word of their own.
std::uint64_t CanonicalHash(const Position& position) {
    std::uint64_t key = 0;
    for (const Column& column : position.columns) {
        int below = kNothing;
        for (int i = 0; i < column.size; ++i) {
            const Card card = column.cards[static_cast<std::size_t>(i)];
            key ^= kWords[i < column.faceDown ? kFaceDown : kFaceUp][card][static_cast<std::size_t>(below)];
            below = card;
        }
    }
    int before = kNothing;
    for (int i = 0; i < position.talon.size; ++i) {
        const Card card = position.talon.cards[static_cast<std::size_t>(i)];
        key ^= kWords[kInTalon][card][static_cast<std::size_t>(before)];
        before = card;
    }
    return key;
}

}  // namespace solver
