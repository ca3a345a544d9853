// The solver's lines played through the game's real gestures, from the deal to the won table: the deal
// the solver reads for a seed is the one the game lays out, every move is accepted and leaves the table
// as the model says, and the game ends won.

#include <gtest/gtest.h>

#include "solver/Solver.h"
#include "support/SolvedPlay.h"

using namespace test_support;

namespace {
const int kGames = kSlowBuild ? 2 : 20;
}  // namespace

TEST(SolutionReplay, SolvedDealsAreWonThroughTheGesturesOfTheirLines) {
    const int won = PlaySolvedDeals(
        kGames, kSolvedDealLimits,
        [](std::uint64_t seed, const solver::Position& deal, const std::vector<solver::Move>& line) {
            PlaySession session(seed);
            session.Deal();
            ASSERT_EQ(TextOf(ReadTable(session)), solver::ToText(deal)) << "the game dealt another table";
            solver::Position model = deal;
            for (const solver::Move& move : line) {
                ASSERT_EQ(PlayMove(session, model, move), "") << solver::MoveText(move);
                solver::Apply(model, move);
                // Once nothing is hidden the table plays itself out, and the player's gestures do nothing.
                if (session.input().gameOver) break;
                ASSERT_EQ(TextOf(ReadTable(session)), solver::ToText(model))
                    << "after " << solver::MoveText(move);
            }
            // The auto-finisher sends a card home every quarter second.
            std::optional<solver::Position> end = ReadTable(session);
            for (int second = 0; second < 15 && !(end && end->Won()); ++second) {
                session.Run("wait 1");
                end = ReadTable(session);
            }
            ASSERT_TRUE(end && end->Won()) << TextOf(end) << "\nscript:\n" << session.script;
        });
    EXPECT_EQ(won, kGames);
}
