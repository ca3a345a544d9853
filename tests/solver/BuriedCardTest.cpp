// The proof of a lost position by cards buried in their columns, on tables of one or two columns
// whose other cards lie in the stock.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "hint/TableReader.h"
#include "solver/BuriedCard.h"
#include "solver/Rules.h"
#include "solver/Solver.h"
#include "support/SolverPositions.h"
#include "table/Solitaire.h"

using namespace solver;
using test_support::PositionOf;

namespace {
Position WithColumns(const std::string& first, const std::string& second = "|",
                     const std::string& foundations = "0 0 0 0") {
    return PositionOf("foundations " + foundations + "\ncolumn " + first + "\ncolumn " + second +
                      "\ncolumn |\ncolumn |\ncolumn |\ncolumn |\ncolumn |");
}
}  // namespace

TEST(BuriedCard, NeedsALowerCardAndBothPlacesHeldBeneathTheSet) {
    struct Case {
        const char* first;
        const char* second;
        bool buried;
    } const cases[] = {
        {"H3 C6 S6 H5 | D2", "|", true},     // face down over the three of its suit and both black sixes
        {"C6 H2 S6 | H5", "|", true},        // face up, the lower card between the places
        {"HA C6 S6 H5 | D9 C8", "|", true},  // covered by a run
        {"H3 C6 H5 | D2", "|", false},       // the six of spades can still take it
        {"H3 C6 | S6 H5", "|", false},       // the run from the six of spades carries it along
        {"C6 S6 H5 | D2", "|", false},       // no lower heart beneath it
        {"C6 S6 H5 H3 | D2", "|", false},    // the lower heart lies above it
        {"H3 D6 S6 H5 | D2", "|", false},    // a red six is no place for it
        {"HA DA | HK", "|", false},          // a king can go to an empty column
        // Each waits for the other: the six of spades lies under the nine of spades, whose ten of
        // diamonds lies under the five of hearts.
        {"H3 C6 D10 H5 | D2", "S6 H10 S9 | C2", true},
        {"H3 C6 D10 H5 | D2", "S6 S9 | C2", false},  // the ten of hearts is free
        {"H3 C6 H5 | D2", "S6 H10 S9 | C2", false},  // so is the ten of diamonds
        // The five of hearts waits for the three of hearts under the nine of spades, whose places lie
        // under the five.
        {"C6 S6 H10 D10 H5 | D2", "S2 H3 S9 | C2", true},
        {"C6 S6 H10 H5 | D2", "S2 H3 S9 | C2", false},   // the nine can go onto the ten of diamonds
        {"C6 S6 H10 D10 H5 | D2", "S9 H3 | C2", false},  // the three of hearts lies over the nine
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasBuriedCard(WithColumns(c.first, c.second)), c.buried) << c.first << " / " << c.second;
}

// The five of hearts has the six of clubs beneath it; its other place, the six of spades, lies off
// the columns and can come onto one only onto a red seven.
TEST(BuriedCard, HoldsAPlaceOffTheColumnsWhosePlacesAreHeld) {
    struct Case {
        const char* first;
        const char* foundations;
        bool buried;
    } const cases[] = {
        {"H3 C6 H7 D7 H5 | D2", "0 0 0 0", true},     // both red sevens lie under the five
        {"H3 C6 H7 H5 | D2", "0 0 0 0", false},       // the six can go onto the seven of diamonds
        {"H3 C6 H7 C8 S8 H5 | D2", "0 0 0 0", true},  // which waits for a black eight, both held
        {"H3 C6 H7 C8 H5 | D2", "0 0 0 0", false},    // the eight of spades is free
        {"H3 C6 H7 D7 H5 | D2", "0 2 6 0", true},     // on its foundation it comes down as hard
        {"H3 CK HQ | D2", "0 0 0 0", false},          // a king needs no place: an empty column
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasBuriedCard(WithColumns(c.first, "|", c.foundations)), c.buried)
            << c.first << " / " << c.foundations;
}

// A face-up card higher up a run leaves its column also when a run from lower down moves, so the
// places of those cards must be held too; a run that starts at the column's first card takes nothing
// from beneath it, and a king on other cards could take the run to an empty column.
TEST(BuriedCard, HoldsACardHigherUpARun) {
    struct Case {
        const char* first;
        const char* foundations;
        bool buried;
    } const cases[] = {
        // The eight of hearts has both black nines beneath it, and the nine it lies on both red tens.
        {"H3 C9 H10 D10 | S9 H8", "0 0 0 0", true},
        {"H3 C9 H10 | S9 H8", "0 0 0 0", false},  // the nine takes the eight onto the ten of diamonds
        {"H3 SK | CK HQ", "0 0 0 0", false},      // the king takes the queen to an empty column
        // The five's place, the six of spades, lies on its foundation under the seven, whose places both
        // lie under the five: the six cannot come down before the seven.
        {"H3 C6 H8 D8 H5 | D2", "0 2 7 0", true},
        {"H3 C6 H8 H5 | D2", "0 2 7 0", false},  // the seven can come down onto the eight of diamonds
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasBuriedCard(WithColumns(c.first, "|", c.foundations)), c.buried)
            << c.first << " / " << c.foundations;
}

// The queen of hearts needs a black king: both lie face down, beneath her and beneath the jack of
// hearts. The jack needs a black queen: the queen of clubs lies under the jack of diamonds (whose run
// starts at the king at the column's foot, so moving it frees nothing), the queen of spades in the
// waste needs a red king, and the king of diamonds lies under the nine of hearts. The nine needs a black
// ten: the ten of spades lies under the nine of diamonds, the ten of clubs on its foundation under the
// jack, which needs a red queen (the queen of diamonds needs a black king). The queen of clubs has
// every lower club home, but the jack of diamonds keeps her from going home.
TEST(BuriedCard, HoldsAChainOverSeveralColumnsAndTheFoundations) {
    const Position lost = test_support::PositionOf(
        "foundations 11 5 3 5\n"
        "column | HK CQ DJ\n"
        "column | S10 D9 S8 D7 S6\n"
        "column |\n"
        "column SK D6 S4 | HQ SJ H10 S9 D8\n"
        "column H6 CK | HJ\n"
        "column DK | H9\n"
        "column | S7\n"
        "waste H8 H7 D10 SQ DQ\n"
        "stock S5");
    EXPECT_TRUE(HasBuriedCard(lost));
    EXPECT_EQ(Solve(lost, Limits{200'000, 10}).verdict, Verdict::NotWinnable);
}

TEST(BuriedCard, DecidesTheSearchAtOnce) {
    const Result result = Solve(WithColumns("H3 C6 D10 H5 | D2", "S6 H10 S9 | C2"), Limits{200'000, 10});
    EXPECT_EQ(result.verdict, Verdict::NotWinnable);
    EXPECT_LE(result.states, 1u);
}

namespace {
// The proof as BuriedCard.h words it, worked out the slow way: every column card that has places
// (no king among the cards that could carry it off) starts in the set, and one card at a time leaves
// it, everything worked out afresh, until no card must.
bool BuriedOneCardAtATime(const Position& position) {
    struct Member {
        int column;
        int index;
        std::vector<Card> movers;  // its own card and the face-up ones beneath it that could carry it
    };
    std::vector<Member> set;
    for (int c = 0; c < kColumns; ++c) {
        const Column& column = position.columns[static_cast<std::size_t>(c)];
        for (int i = 0; i < column.size; ++i) {
            Member member{c, i, {}};
            for (int m = i > column.faceDown ? column.faceDown : i; m <= i; ++m)
                if (m > 0) member.movers.push_back(column.cards[static_cast<std::size_t>(m)]);
            bool king = false;
            for (const Card mover : member.movers) king = king || RankOf(mover) == kRanks;
            if (!king) set.push_back(member);
        }
    }
    auto inColumn = [&](Card card) {
        for (const Column& column : position.columns)
            for (int i = 0; i < column.size; ++i)
                if (column.cards[static_cast<std::size_t>(i)] == card) return true;
        return false;
    };
    for (bool left = true; left && !set.empty();) {
        left = false;
        std::array<int, kColumns> top;
        top.fill(-1);
        for (const Member& member : set)
            top[static_cast<std::size_t>(member.column)] =
                std::max(top[static_cast<std::size_t>(member.column)], member.index);
        std::array<bool, kCards> covered{};
        std::array<bool, kCards> held{};
        for (int c = 0; c < kColumns; ++c)
            for (int i = 0; i <= top[static_cast<std::size_t>(c)]; ++i) {
                const Card card =
                    position.columns[static_cast<std::size_t>(c)].cards[static_cast<std::size_t>(i)];
                held[card] = true;
                covered[card] = i < top[static_cast<std::size_t>(c)];
            }
        // The places that can never be a column's top: the covered ones, then off the columns, from
        // the higher ranks down, those whose two places are such, or that lie on their foundation under
        // such a card.
        std::array<bool, kCards> blocked = covered;
        for (int rank = kRanks - 1; rank >= 1; --rank)
            for (int suit = 0; suit < kSuits; ++suit) {
                const Card card = MakeCard(suit, rank);
                if (inColumn(card)) continue;
                const bool placesBlocked =
                    blocked[MakeCard(suit ^ 1, rank + 1)] && blocked[MakeCard(suit ^ 3, rank + 1)];
                const bool underBlocked = position.foundations[static_cast<std::size_t>(suit)] > rank &&
                                          blocked[MakeCard(suit, rank + 1)];
                blocked[card] = placesBlocked || underBlocked;
            }
        for (std::size_t m = 0; m < set.size() && !left; ++m) {
            const Member& member = set[m];
            const Card card = position.columns[static_cast<std::size_t>(member.column)]
                                  .cards[static_cast<std::size_t>(member.index)];
            bool mustLeave = false;
            for (const Card mover : member.movers)
                for (const Card place : {MakeCard(SuitOf(mover) ^ 1, RankOf(mover) + 1),
                                         MakeCard(SuitOf(mover) ^ 3, RankOf(mover) + 1)})
                    mustLeave = mustLeave || !blocked[place];
            if (member.index == top[static_cast<std::size_t>(member.column)]) {
                bool lowerHeld = false;
                for (int rank = 1; rank < RankOf(card); ++rank)
                    lowerHeld = lowerHeld || held[MakeCard(SuitOf(card), rank)];
                mustLeave = mustLeave || !lowerHeld;
            }
            if (mustLeave) {
                set.erase(set.begin() + static_cast<std::ptrdiff_t>(m));
                left = true;
            }
        }
    }
    return !set.empty();
}
}  // namespace

// The quick check agrees with the slow one on the tables of random play from dealt tables, lost ones
// among them.
TEST(BuriedCard, AgreesWithTheProofWorkedOutOneCardAtATime) {
    std::mt19937 random(14);
    int buried = 0;
    int checked = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Position position = TableReader::FromDeal(Solitaire::DealForSeed(seed));
        MoveList moves;
        for (int step = 0; step < 400; ++step) {
            const bool expected = BuriedOneCardAtATime(position);
            ASSERT_EQ(HasBuriedCard(position), expected) << "seed " << seed << " step " << step << "\n"
                                                         << ToText(position);
            buried += expected ? 1 : 0;
            ++checked;
            LegalMoves(position, moves);
            if (moves.empty()) break;
            Apply(position, moves[random() % moves.size()]);
        }
    }
    EXPECT_GT(buried, 0);
    EXPECT_LT(buried, checked);
}
