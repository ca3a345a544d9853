// The key of the search's visited positions: equal exactly when two positions differ only in the order
// of their columns or in how far the stock has been drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "solver/Move.h"
#include "solver/PositionHash.h"
#include "solver/PositionText.h"
#include "solver/Rules.h"
#include "support/SolverPositions.h"

using namespace solver;

namespace {
// The position written with its columns sorted and its stock turned back: what the key must tell apart.
std::string Canonical(Position position) {
    position.talon.drawn = 0;
    std::sort(position.columns.begin(), position.columns.end(), [](const Column& a, const Column& b) {
        return std::make_pair(a.faceDown, std::vector<Card>(a.cards.begin(), a.cards.begin() + a.size)) <
               std::make_pair(b.faceDown, std::vector<Card>(b.cards.begin(), b.cards.begin() + b.size));
    });
    return ToText(position);
}
}  // namespace

TEST(PositionHash, IgnoresTheColumnOrderAndTheDrawnStock) {
    const Position position = test_support::PositionOf(test_support::kTemptingHome);
    Position shuffled = position;
    std::rotate(shuffled.columns.begin(), shuffled.columns.begin() + 3, shuffled.columns.end());
    std::swap(shuffled.columns[0], shuffled.columns[5]);
    for (int drawn = 0; drawn <= shuffled.talon.size; ++drawn) {
        shuffled.talon.drawn = static_cast<std::uint8_t>(drawn);
        EXPECT_EQ(CanonicalHash(shuffled), CanonicalHash(position)) << drawn << " drawn";
    }
}

// Changes that play never makes from one position, so the walk below cannot meet them.
TEST(PositionHash, TellsApartFaceDownCardsAndTheTalonOrder) {
    const Position position = test_support::PositionOf(test_support::kTemptingHome);
    Position turned = position;
    --turned.columns[4].faceDown;
    Position swapped = position;
    std::swap(swapped.talon.cards[0], swapped.talon.cards[1]);
    Position toColumn = position;  // the talon's last card laid on an empty column
    toColumn.columns[0].Push(toColumn.talon.cards[toColumn.talon.size - 1u]);
    --toColumn.talon.size;
    const std::vector<Position> all{position, turned, swapped, toColumn};
    for (std::size_t a = 0; a < all.size(); ++a)
        for (std::size_t b = a + 1; b < all.size(); ++b)
            EXPECT_NE(CanonicalHash(all[a]), CanonicalHash(all[b])) << a << " and " << b;
}

// Random play from two hand-made positions: every position met has one key, and no two positions that
// differ in more than their column order and drawn stock share one; each move changes the key as
// KeyChange says.
TEST(PositionHash, TellsApartEveryOtherPositionMetInPlay) {
    std::map<std::uint64_t, std::string> byKey;
    std::map<std::string, std::uint64_t> byPosition;
    std::uint32_t random = 7;
    for (const char* start : {test_support::kTemptingHome, test_support::kThroughTheWasteTwice}) {
        Position position = test_support::PositionOf(start);
        for (int step = 0; step < 20'000; ++step) {
            const std::uint64_t key = CanonicalHash(position);
            const std::string canonical = Canonical(position);
            const auto known = byKey.emplace(key, canonical).first;
            ASSERT_EQ(known->second, canonical) << "two positions share a key";
            ASSERT_EQ(byPosition.emplace(canonical, key).first->second, key) << canonical;
            MoveList moves;
            LegalMoves(position, moves);
            if (moves.empty()) break;
            random = random * 1664525u + 1013904223u;
            const Move move = moves[(random >> 8) % moves.size()];
            const std::uint64_t change = KeyChange(position, move);
            Apply(position, move);
            ASSERT_EQ(key ^ change, CanonicalHash(position)) << MoveText(move) << " from\n" << canonical;
        }
    }
    EXPECT_GT(byKey.size(), 2'000u);
}
