#pragma once
// A search for tests that shares nothing with the solver's but the model's LegalMoves and Apply: plain
// depth first over every legal move, each position visited once by its exact key (FullKey). Its one
// shortcut is the draw position: every talon card is played wherever it lies, as draws and turns of the
// waste alone bring any of them up. So "not winnable" here means no line of legal moves wins, and it
// checks the solver's own verdicts of that kind.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/Move.h"
#include "solver/Position.h"
#include "solver/Solver.h"

namespace reference {

struct Outcome {
    solver::Verdict verdict = solver::Verdict::Undecided;  // undecided: the cap ran out first
    std::vector<solver::Move> line;                        // the model's moves that win, when winnable
    std::uint64_t positions = 0;                           // distinct positions visited
    double seconds = 0;
    std::size_t bytes = 0;  // the most the search held for its visited set and its path
};

// A legal move, and for a talon card the place in the talon it is brought up from.
struct Step {
    solver::Move move;
    int talonIndex = -1;
};

// Plays the step: brings the talon card up, then makes the move.
void Play(solver::Position& position, const Step& step);

// The steps from the position: the moves of the columns and foundations as they are, and every talon
// card's as if the stock were drawn up to it.
void AddSteps(const solver::Position& position, std::vector<Step>& steps);

// Decides the position, visiting at most `cap` positions.
Outcome Explore(const solver::Position& root, std::uint64_t cap);

}  // namespace reference
