// The search on hand-made positions with known verdicts, on dealt positions (every line it finds is
// replayed on the model), and its limits.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "hint/TableReader.h"
#include "solver/PositionText.h"
#include "solver/Rules.h"
#include "solver/Search.h"
#include "solver/Solver.h"
#include "support/SolverPositions.h"
#include "table/Solitaire.h"

using namespace solver;
using test_support::kFoundationUnderneath;
using test_support::kTemptingHome;
using test_support::kThroughTheWasteTwice;
using test_support::Locked;
using test_support::PositionOf;

namespace {
// A table dealt as the game deals, from a permutation of the cards made by a small generator.
Position Dealt(std::uint32_t seed) {
    std::vector<Card> cards;
    for (int card = 0; card < kCards; ++card) cards.push_back(static_cast<Card>(card));
    for (std::size_t n = cards.size(); n > 1; --n) {
        seed = seed * 1664525u + 1013904223u;
        std::swap(cards[(seed >> 8) % n], cards[n - 1]);
    }
    Position position;
    std::size_t next = 0;
    for (int pass = 0; pass < kColumns; ++pass)
        for (int column = pass; column < kColumns; ++column) position.columns[column].Push(cards[next++]);
    for (int column = 0; column < kColumns; ++column)
        position.columns[column].faceDown = static_cast<std::uint8_t>(column);
    while (next < cards.size()) position.talon.cards[position.talon.size++] = cards[next++];
    return position;
}

// Whether any sequence of the model's moves other than turning the waste back wins: every one tried.
bool WinsWithoutRestack(const Position& position, std::set<std::string>& seen) {
    if (position.Won()) return true;
    if (!seen.insert(ToText(position)).second) return false;
    MoveList moves;
    LegalMoves(position, moves);
    for (const Move& move : moves) {
        if (move.kind == MoveKind::Restack) continue;
        Position next = position;
        Apply(next, move);
        if (WinsWithoutRestack(next, seen)) return true;
    }
    return false;
}

const Limits kSmall{200'000, 10};
}  // namespace

TEST(Solver, DecidesHandMadePositions) {
    const Result locked = Solve(Locked(), kSmall);
    EXPECT_EQ(locked.verdict, Verdict::NotWinnable);
    EXPECT_LE(locked.states, 1u);

    const Result oneMove =
        Solve(PositionOf("foundations 13 13 13 12\ncolumn | DK\ncolumn |\ncolumn |\ncolumn |\n"
                         "column |\ncolumn |\ncolumn |"),
              kSmall);
    ASSERT_EQ(oneMove.verdict, Verdict::Winnable);
    ASSERT_EQ(oneMove.line.size(), 1u);
    EXPECT_EQ(MoveText(oneMove.line[0]), "DK column 0 -> foundation");

    const Position tempting = PositionOf(kTemptingHome);
    const Result win = Solve(tempting, kSmall);
    ASSERT_EQ(win.verdict, Verdict::Winnable);
    EXPECT_TRUE(LineWins(tempting, win.line));
    Position home = tempting;
    Apply(home, {MoveKind::WasteToFoundation, 0, 0, *ParseCard("D9")});
    EXPECT_EQ(Solve(home, kSmall).verdict, Verdict::NotWinnable);

    // It is won by taking the ten and the nine of hearts down and the eight of clubs onto the nine.
    const Position underneath = PositionOf(kFoundationUnderneath);
    std::vector<Move> line{{MoveKind::FoundationToColumn, 1, 1, *ParseCard("H10")},
                           {MoveKind::FoundationToColumn, 1, 2, *ParseCard("H9")},
                           {MoveKind::ColumnToColumn, 0, 2, *ParseCard("C8")}};
    for (const char* card : {"S9", "C7"})
        line.push_back({MoveKind::ColumnToFoundation, 0, 0, *ParseCard(card)});
    line.push_back({MoveKind::ColumnToFoundation, 2, 0, *ParseCard("C8")});
    for (const char* card : {"D9", "C9"})
        line.push_back({MoveKind::ColumnToFoundation, 0, 0, *ParseCard(card)});
    for (const char* card : {"H9", "C10"})
        line.push_back({MoveKind::ColumnToFoundation, 2, 0, *ParseCard(card)});
    line.push_back({MoveKind::ColumnToFoundation, 1, 0, *ParseCard("H10")});
    for (const char* card :
         {"CJ", "CQ", "CK", "HJ", "HQ", "HK", "S10", "SQ", "SK", "D10", "DJ", "DQ", "DK"}) {
        line.push_back({MoveKind::Draw, 0, 0, 0});
        line.push_back({MoveKind::WasteToFoundation, 0, 0, *ParseCard(card)});
        if (std::string(card) == "S10")
            line.push_back({MoveKind::ColumnToFoundation, 1, 0, *ParseCard("SJ")});
    }
    ASSERT_TRUE(LineWins(underneath, line));
    const Result down = Solve(underneath, kSmall);
    ASSERT_EQ(down.verdict, Verdict::Winnable);
    EXPECT_TRUE(LineWins(underneath, down.line));
}

TEST(Solver, FindsTheOnlyLineThatGoesThroughTheWasteTwice) {
    const Position position = PositionOf(kThroughTheWasteTwice);
    std::set<std::string> seen;
    ASSERT_FALSE(WinsWithoutRestack(position, seen)) << "the position must need the waste turned back";
    const Result result = Solve(position, kSmall);
    ASSERT_EQ(result.verdict, Verdict::Winnable);
    EXPECT_TRUE(LineWins(position, result.line));
    EXPECT_EQ(std::count(result.line.begin(), result.line.end(), Move{MoveKind::Restack, 0, 0, 0}), 1);
}

TEST(Solver, EveryLineItFindsWinsOnTheModel) {
    int winnable = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        const Position deal = Dealt(seed);
        ASSERT_TRUE(deal.Sound());
        const Result result = Solve(deal, Limits{50'000, 10});
        if (result.verdict != Verdict::Winnable) continue;
        ++winnable;
        EXPECT_TRUE(LineWins(deal, result.line)) << "seed " << seed << "\n" << ToText(deal);
    }
    EXPECT_GE(winnable, 6);
}

TEST(Solver, IsDeterministicAndKeepsToItsLimits) {
    const Position deal = Dealt(3);
    const Result first = Solve(deal, kSmall);
    const Result second = Solve(deal, kSmall);
    EXPECT_EQ(first.verdict, second.verdict);
    EXPECT_EQ(first.states, second.states);
    EXPECT_TRUE(first.line == second.line);

    const Result bounded = Solve(PositionOf(kTemptingHome), Limits{10, 10});
    EXPECT_EQ(bounded.verdict, Verdict::Undecided);
    EXPECT_LE(bounded.states, 10u);

    std::atomic<bool> cancel{true};
    const Result cancelled = Solve(Dealt(5), Limits{100'000'000, 100}, &cancel);
    EXPECT_EQ(cancelled.verdict, Verdict::Undecided);
    EXPECT_TRUE(cancelled.cancelled);
}

// Deals of the game where one order of the steps strays for millions of positions: the search that
// starts over with other orders wins within a small limit, and a loss is still proved after the first
// order ran out of its share.
TEST(Solver, StartsOverWithOtherOrdersAndStillProvesLosses) {
    struct Case {
        std::uint64_t seed;
        Verdict verdict;
    } const cases[] = {{51, Verdict::Winnable}, {133, Verdict::NotWinnable}, {222, Verdict::NotWinnable}};
    const Limits limits{400'000, 60};
    for (const Case& c : cases) {
        const Position deal = TableReader::FromDeal(Solitaire::DealForSeed(c.seed));
        const Result plain = Search(deal, limits, nullptr).Run();
        const Result result = Solve(deal, limits);
        EXPECT_EQ(result.verdict, c.verdict) << "seed " << c.seed;
        if (c.verdict == Verdict::Winnable) {
            EXPECT_EQ(plain.verdict, Verdict::Undecided) << "seed " << c.seed << " is no hard deal";
            EXPECT_TRUE(LineWins(deal, result.line)) << "seed " << c.seed;
        } else {
            EXPECT_EQ(plain.verdict, Verdict::NotWinnable) << "seed " << c.seed;
            EXPECT_GT(result.states, plain.states) << "seed " << c.seed << " was proved by the first order";
        }
    }
}

// Seed 888's deal was once called lost: its win puts a talon card onto a column only so that a
// foundation's card can come down onto it.
TEST(Solver, PutsATalonCardDownForAFoundationsCard) {
    const Position deal = TableReader::FromDeal(Solitaire::DealForSeed(888));
    const Result result = Solve(deal, Limits{400'000, 60});
    ASSERT_EQ(result.verdict, Verdict::Winnable);
    EXPECT_TRUE(LineWins(deal, result.line));
    bool fed = false;
    for (std::size_t i = 0; i + 1 < result.line.size(); ++i)
        fed = fed || (result.line[i].kind == MoveKind::WasteToColumn &&
                      result.line[i + 1].kind == MoveKind::FoundationToColumn &&
                      result.line[i + 1].to == result.line[i].to);
    EXPECT_TRUE(fed) << "no foundation's card comes down onto a talon card";
}
