#pragma once
// Plays solver moves on the game through scripted gestures and reads the table back as the model.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hint/GestureWriter.h"
#include "hint/TableReader.h"
#include "solver/PositionText.h"
#include "solver/Rules.h"
#include "solver/Solver.h"
#include "support/PlaySession.h"

namespace test_support {

// The sanitizer builds run the game many times slower: the game-playing tests play fewer games there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSlowBuild = true;
#else
inline constexpr bool kSlowBuild = false;
#endif

// Enough to find lines for the first seeds' deals quickly; the deals it leaves undecided are skipped.
inline const solver::Limits kSolvedDealLimits{kSlowBuild ? 50'000u : 300'000u, 20};

inline std::optional<solver::Position> ReadTable(PlaySession& session) {
    return TableReader::FromTable(session.table());
}

inline std::string TextOf(const std::optional<solver::Position>& position) {
    return position ? solver::ToText(*position) : "(no position the model covers)";
}

// Makes the move through its gesture and lets the cards come to rest; returns the script's error.
inline std::string PlayMove(PlaySession& session, const solver::Position& position,
                            const solver::Move& move) {
    const std::string gesture = GestureWriter::Gesture(position, move);
    if (std::string error = session.Run(gesture); !error.empty()) return gesture + ": " + error;
    return session.Run("wait " + std::to_string(GestureWriter::SettleSeconds(move)));
}

// Hands `play` the first `games` deals, from seed 1 on, whose winning line the solver finds within
// `limits` (deals it leaves undecided are skipped), each as its seed, its table and that line. Returns
// how many were played out; a fatal failure in `play` stops there.
template <class Play>
int PlaySolvedDeals(int games, const solver::Limits& limits, Play&& play) {
    int played = 0;
    for (std::uint64_t seed = 1; played < games && seed < 100; ++seed) {
        const solver::Position deal = TableReader::FromDeal(Solitaire::DealForSeed(seed));
        const solver::Result result = solver::Solve(deal, limits);
        if (result.verdict != solver::Verdict::Winnable) continue;
        SCOPED_TRACE("seed " + std::to_string(seed));
        play(seed, deal, result.line);
        if (::testing::Test::HasFatalFailure()) break;
        ++played;
    }
    return played;
}

}  // namespace test_support
