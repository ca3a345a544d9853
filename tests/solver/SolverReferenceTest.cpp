// The solver's verdicts against the reference search (reference/ReferenceSearch.h), which shares none
// of its prunings: on hand-made positions and on dealt seeds small enough to search exhaustively.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "hint/TableReader.h"
#include "solver/PositionText.h"
#include "solver/Rules.h"
#include "solver/Solver.h"
#include "solver/reference/FullKey.h"
#include "solver/reference/ReferenceSearch.h"
#include "support/SolverPositions.h"
#include "table/Solitaire.h"

using namespace solver;

namespace {
const Limits kLimits{2'000'000, 60};
constexpr std::uint64_t kCap = 5'000'000;

// Both decide the position the same way, and each line either finds wins on the model.
void ExpectAgreement(const Position& position, const std::string& name) {
    const reference::Outcome truth = reference::Explore(position, kCap);
    ASSERT_NE(truth.verdict, Verdict::Undecided)
        << name << ": the reference ran out after " << truth.positions;
    const Result result = Solve(position, kLimits);
    EXPECT_EQ(VerdictName(result.verdict), VerdictName(truth.verdict))
        << name << " (the reference visited " << truth.positions << " positions)\n"
        << ToText(position);
    if (truth.verdict == Verdict::Winnable) {
        EXPECT_TRUE(LineWins(position, truth.line)) << name;
    }
    if (result.verdict == Verdict::Winnable) {
        EXPECT_TRUE(LineWins(position, result.line)) << name;
    }
}
}  // namespace

TEST(SolverReference, AgreesOnHandMadePositions) {
    Position temptedHome = test_support::PositionOf(test_support::kTemptingHome);
    Apply(temptedHome, {MoveKind::WasteToFoundation, 0, 0, *ParseCard("D9")});
    const std::map<std::string, Position> cases{
        {"locked", test_support::Locked()},
        {"one move from the win",
         test_support::PositionOf("foundations 13 13 13 12\ncolumn | DK\ncolumn |\ncolumn |\ncolumn |\n"
                                  "column |\ncolumn |\ncolumn |")},
        {"after the tempting foundation move", temptedHome},
        {"through the waste twice", test_support::PositionOf(test_support::kThroughTheWasteTwice)},
        {"a foundation's card from underneath",
         test_support::PositionOf(test_support::kFoundationUnderneath)},
    };
    for (const auto& [name, position] : cases) ExpectAgreement(position, name);
}

// Deals of the game small enough to search exhaustively, lost and won.
TEST(SolverReference, AgreesOnDealtSeeds) {
    for (const std::uint64_t seed : {1u, 4u, 16u, 333u, 335u, 401u, 541u, 820u, 905u})
        ExpectAgreement(TableReader::FromDeal(Solitaire::DealForSeed(seed)), "seed " + std::to_string(seed));
}

namespace {
// A table late in a game: the foundations built to random heights, the cards left dealt at random to
// the talon and a few columns, each column's top face up and the rest face down.
Position LateTable(std::mt19937& random) {
    Position position;
    std::vector<Card> left;
    for (int suit = 0; suit < kSuits; ++suit) {
        const int rank = 6 + static_cast<int>(random() % 8);
        position.foundations[static_cast<std::size_t>(suit)] = static_cast<std::uint8_t>(rank);
        for (int r = rank + 1; r <= kRanks; ++r) left.push_back(MakeCard(suit, r));
    }
    std::shuffle(left.begin(), left.end(), random);
    const std::size_t talon = std::min<std::size_t>(left.size(), random() % 5);
    for (std::size_t i = 0; i < talon; ++i) position.talon.cards[position.talon.size++] = left[i];
    const std::size_t used = 2 + random() % 3;
    for (std::size_t i = talon; i < left.size(); ++i)
        position.columns[i - talon < used ? i - talon : random() % used].Push(left[i]);
    for (Column& column : position.columns)
        column.faceDown = static_cast<std::uint8_t>(column.size > 0 ? column.size - 1 : 0);
    return position;
}
}  // namespace

// Random late tables, lost and won, where the prunings have much to cut: every verdict as the
// exhaustive search finds it, on the tables it decides within a small cap (most of them), to keep the
// test quick.
TEST(SolverReference, AgreesOnRandomLateTables) {
    std::mt19937 random(11);
    int won = 0;
    int lost = 0;
    for (int i = 0; i < 200; ++i) {
        const Position position = LateTable(random);
        ASSERT_TRUE(position.Sound()) << ToText(position);
        const reference::Outcome truth = reference::Explore(position, 10'000);
        if (truth.verdict == Verdict::Undecided) continue;
        (truth.verdict == Verdict::Winnable ? won : lost)++;
        const Result result = Solve(position, kLimits);
        ASSERT_EQ(VerdictName(result.verdict), VerdictName(truth.verdict))
            << "table " << i << " (the reference visited " << truth.positions << " positions)\n"
            << ToText(position);
    }
    EXPECT_GT(won, 40);
    EXPECT_GT(lost, 20);
}

namespace {
// Positions met in random play from the deals: many short walks, so that they spread.
template <typename Visit>
void RandomPlay(const std::vector<std::uint64_t>& seeds, Visit visit) {
    std::mt19937 random(7);
    for (const std::uint64_t seed : seeds) {
        const Position deal = TableReader::FromDeal(Solitaire::DealForSeed(seed));
        for (int walk = 0; walk < 200; ++walk) {
            Position position = deal;
            MoveList moves;
            for (int step = 0; step < 80; ++step) {
                visit(seed, deal, position);
                LegalMoves(position, moves);
                if (moves.empty()) break;
                Apply(position, moves[random() % moves.size()]);
            }
        }
    }
}

std::string StepText(const reference::Step& step) {
    return MoveText(step.move) + " @" + std::to_string(step.talonIndex);
}
}  // namespace

// The reference's key must tell apart every two positions that differ in more than the draw.
TEST(SolverReference, KeyFoldsTheDrawAndNothingElse) {
    std::map<std::uint64_t, std::map<std::pair<std::uint64_t, std::uint64_t>, std::string>> seen;
    RandomPlay({3, 17, 42}, [&](std::uint64_t seed, const Position& deal, const Position& position) {
        const reference::FullKey keys(deal);
        Position undrawn = position;
        undrawn.talon.drawn = 0;
        const std::string text = ToText(undrawn);
        const reference::Key key = keys.Of(position);
        EXPECT_EQ(key, keys.Of(undrawn)) << text;
        const auto [it, added] = seen[seed].emplace(std::pair{key.low, key.high}, text);
        EXPECT_EQ(it->second, text) << "seed " << seed << ": two positions share a key";
    });
    for (const auto& [seed, keys] : seen) EXPECT_GT(keys.size(), 2000u) << "seed " << seed;
}

// Its steps are the legal moves of the position as it is, and each talon card's moves with the stock
// drawn up to it.
TEST(SolverReference, StepsAreTheLegalMovesOfEveryDrawPosition) {
    RandomPlay({5, 23}, [](std::uint64_t, const Position&, const Position& position) {
        std::multiset<std::string> expected;
        MoveList moves;
        LegalMoves(position, moves);
        for (const Move& move : moves)
            if (move.kind != MoveKind::Draw && move.kind != MoveKind::Restack &&
                move.kind != MoveKind::WasteToColumn && move.kind != MoveKind::WasteToFoundation)
                expected.insert(StepText({move, -1}));
        Position drawn = position;
        for (int i = 0; i < position.talon.size; ++i) {
            drawn.talon.drawn = static_cast<std::uint8_t>(i + 1);
            LegalMoves(drawn, moves);
            for (const Move& move : moves)
                if (move.kind == MoveKind::WasteToColumn || move.kind == MoveKind::WasteToFoundation)
                    expected.insert(StepText({move, i}));
        }
        std::vector<reference::Step> steps;
        reference::AddSteps(position, steps);
        std::multiset<std::string> listed;
        for (const reference::Step& step : steps) listed.insert(StepText(step));
        ASSERT_EQ(listed, expected) << ToText(position);
    });
}
