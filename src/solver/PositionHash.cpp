#include "solver/PositionHash.h"

#include <algorithm>
#include <array>

namespace solver {

namespace {
// The finaliser of splitmix64: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Cards packed eight to a word, each word mixed into the running hash.
template <class Cards>
std::uint64_t HashCards(std::uint64_t seed, const Cards& cards, int size) {
    std::uint64_t h = seed;
    std::uint64_t word = 0;
    for (int i = 0; i < size; ++i) {
        word = (word << 8) | static_cast<std::uint64_t>(cards[static_cast<std::size_t>(i)] + 1);
        if (i % 8 == 7) {
            h = Mix(h ^ word);
            word = 0;
        }
    }
    return Mix(h ^ word ^ (static_cast<std::uint64_t>(size) << 56));
}
}  // namespace

std::uint64_t CanonicalHash(const Position& position) {
    std::array<std::uint64_t, kColumns> columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& column = position.columns[i];
        columns[i] = HashCards(0x9E3779B97F4A7C15ull * (column.faceDown + 1u), column.cards, column.size);
    }
    std::sort(columns.begin(), columns.end());
    std::uint64_t h = 0;
    for (std::uint8_t rank : position.foundations) h = (h << 4) | rank;
    h = Mix(h + 0x2545F4914F6CDD1Dull);
    for (std::uint64_t column : columns) h = Mix(h ^ column) + 0x9E3779B97F4A7C15ull;
    return HashCards(h, position.talon.cards, position.talon.size);
}

}  // namespace solver
