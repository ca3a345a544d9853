// A search step against the model: the step played as the search plays it (safe moves looked for only
// where the step could have made one, the key carried along) leaves the same position, with the same
// key, as the model's move followed by every safe move found the long way.

#include <gtest/gtest.h>

#include <cstdint>

#include "solver/PositionHash.h"
#include "solver/PositionText.h"
#include "solver/Rules.h"
#include "solver/Search.h"
#include "support/SolverPositions.h"

using namespace solver;

namespace {
// Moving the five of clubs onto the six of hearts turns up the ace of diamonds, which goes home.
constexpr const char* kUncoversAnAce =
    "column DA | C5\ncolumn | H6\ncolumn |\ncolumn |\ncolumn |\ncolumn |\ncolumn |";

// The model's move as a search step: a talon card is named by its place in the talon.
Move AsStep(const Position& position, Move move) {
    if (move.kind == MoveKind::WasteToColumn || move.kind == MoveKind::WasteToFoundation)
        move.from = static_cast<std::uint8_t>(position.talon.drawn - 1);
    return move;
}
}  // namespace

TEST(SearchStep, LeavesWhatTheMoveAndEverySafeMoveLeave) {
    int compared = 0;
    std::uint32_t random = 11;
    for (const char* start :
         {kUncoversAnAce, test_support::kTemptingHome, test_support::kThroughTheWasteTwice}) {
        Position position = test_support::PositionOf(start);
        for (int walk = 0; walk < 3'000; ++walk) {
            Search::PlaySafeMoves(position, nullptr);
            MoveList moves;
            LegalMoves(position, moves);
            if (moves.empty()) break;
            for (const Move& move : moves) {
                if (move.kind == MoveKind::Draw || move.kind == MoveKind::Restack) continue;
                Position expected = position;
                Apply(expected, move);
                Search::PlaySafeMoves(expected, nullptr);
                Position stepped = position;
                std::uint64_t key = CanonicalHash(position);
                Search::PlayStep(stepped, AsStep(position, move), nullptr, &key);
                ASSERT_TRUE(stepped == expected) << MoveText(move) << " from\n" << ToText(position);
                ASSERT_EQ(key, CanonicalHash(expected)) << MoveText(move) << " from\n" << ToText(position);
                ++compared;
            }
            random = random * 1664525u + 1013904223u;
            Apply(position, moves[(random >> 8) % moves.size()]);
        }
    }
    EXPECT_GT(compared, 1'000);
}
