#pragma once
// Plays solver moves on the game through scripted gestures and reads the table back as the model.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "hint/GestureWriter.h"
#include "hint/TableReader.h"
#include "solver/PositionText.h"
#include "solver/Rules.h"
#include "support/PlaySession.h"

namespace test_support {

// The sanitizer builds run the game many times slower: the game-playing tests play fewer games there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSlowBuild = true;
#else
inline constexpr bool kSlowBuild = false;
#endif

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

}  // namespace test_support
