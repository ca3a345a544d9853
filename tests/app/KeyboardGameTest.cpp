// Whole games won by keys alone: the solver's line for a deal, each move made by the key presses that
// walk the focus to the card and onto its pile, through the scripted mode's `key` command; then the same
// script replayed by the program itself.

#include <gtest/gtest.h>

#include "hint/GestureWriter.h"
#include "solver/Solver.h"
#include "support/KeyStrokes.h"
#include "support/ProgramRun.h"
#include "support/SolvedPlay.h"
#include "support/TempDir.h"

using namespace test_support;

namespace {
const int kGames = kSlowBuild ? 1 : 3;
}  // namespace

TEST(KeyboardGame, SolvedDealsAreWonByKeysAlone) {
    const int won = PlaySolvedDeals(
        kGames, kSolvedDealLimits,
        [](std::uint64_t seed, const solver::Position& deal, const std::vector<solver::Move>& line) {
            PlaySession session(seed);
            session.Deal();
            session.script.clear();  // the program deals by itself: the script starts after the deal
            solver::Position model = deal;
            for (const solver::Move& move : line) {
                for (const std::string& key : MoveKeys(session.table(), model, move))
                    ASSERT_EQ(session.Run(key), "") << key;
                ASSERT_EQ(session.Run("wait " + std::to_string(GestureWriter::SettleSeconds(move))), "");
                solver::Apply(model, move);
                if (session.input().gameOver) break;
                ASSERT_EQ(TextOf(ReadTable(session)), solver::ToText(model))
                    << "after " << solver::MoveText(move);
            }
            ASSERT_EQ(session.Run("wait 15"), "");
            ASSERT_TRUE(session.State()["won"].get<bool>()) << "script:\n" << session.script;

            // The program, given the same seed, plays the same keys to the same win.
            TempDir dir;
            const ProgramRun run =
                RunProgram(dir.path(), "--headless --scene 1 --seed " + std::to_string(seed),
                           "wait 2\n" + session.script + "dump\n");
            ASSERT_EQ(run.status, 0);
            ASSERT_FALSE(run.dumps.empty());
            EXPECT_EQ(run.dumps.back()["won"], true);
        });
    EXPECT_EQ(won, kGames);
}
