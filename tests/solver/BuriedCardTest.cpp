// The proof of a lost position by cards buried in their columns, on tables of one or two columns
// whose other cards lie in the stock.

#include <gtest/gtest.h>

#include <string>

#include "solver/BuriedCard.h"
#include "solver/Solver.h"
#include "support/SolverPositions.h"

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

TEST(BuriedCard, DecidesTheSearchAtOnce) {
    const Result result = Solve(WithColumns("H3 C6 D10 H5 | D2", "S6 H10 S9 | C2"), Limits{200'000, 10});
    EXPECT_EQ(result.verdict, Verdict::NotWinnable);
    EXPECT_LE(result.states, 1u);
}
