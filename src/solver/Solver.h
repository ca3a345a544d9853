#pragma once
// Decides a position with full knowledge of the face-down cards: winnable (with a line of moves that
// wins it), not winnable, or undecided within the caller's limits. The same position and state limit
// give the same answer and line every time; only a time limit or a cancel can end a search early.
// The depth-first search (Search.h) starts over with another order of its steps whenever a growing
// share of the state limit runs out, so one order that strays cannot eat the whole limit.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "solver/Move.h"
#include "solver/Position.h"

namespace solver {

enum class Verdict { Winnable, NotWinnable, Undecided };

// "winnable", "not winnable", "undecided".
std::string_view VerdictName(Verdict verdict);

struct Limits {
    // Distinct positions the search may visit; the default keeps its table of them within 171 MiB
    // (235 MiB for the moment it last grows).
    std::uint64_t states = 16'000'000;
    double seconds = 10;
};

struct Result {
    Verdict verdict = Verdict::Undecided;
    std::vector<Move> line;    // from the position to the win, when winnable
    std::uint64_t states = 0;  // distinct positions visited, by all the orders tried together
    double seconds = 0;
    std::size_t bytes = 0;   // the most memory the search held for its tables
    bool cancelled = false;  // stopped by the caller's flag (then undecided)
};

// `cancel`, when given, is polled now and then; setting it ends the search as undecided.
Result Solve(const Position& position, const Limits& limits, const std::atomic<bool>* cancel = nullptr);

// Plays the line on a copy of the position, move by move, each checked against the legal moves:
// whether every move is legal and the last one wins.
bool LineWins(const Position& position, const std::vector<Move>& line);

}  // namespace solver
