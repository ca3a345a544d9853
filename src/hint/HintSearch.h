#pragma once
// What a hint says about a table, found by the solver: the next move of a winning line, or, when the
// table can no longer be won, how many moves to take back to a table that still can. Plain values on
// both sides, so it runs on a worker thread and in tests without a scene.

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "solver/Move.h"
#include "solver/Position.h"
#include "solver/Solver.h"

struct HintAnswer {
    enum class Kind {
        Move,     // `move` is the next move of a winning line
        Undo,     // lost; `undos` moves taken back give a winnable table
        Lost,     // lost, and no earlier table known to the hint can be won either
        Unknown,  // the solver decided nothing within its limits, or was cancelled
    };
    Kind kind = Kind::Unknown;
    solver::Verdict verdict = solver::Verdict::Undecided;  // of the table asked about
    solver::Move move;
    int undos = 0;
    // Kind::Move: the whole winning line from the table asked about; the next hints follow it while
    // the player does, so that hints taken one after another win the game.
    solver::Position from;
    std::vector<solver::Move> line;
};

class HintSearch {
  public:
    // Each table gets a search of its own within `limits`; the earlier tables are tried from the latest
    // back, only once the table itself is found lost.
    struct Budget {
        solver::Limits table{7'000'000, 5};
        solver::Limits earlier{2'000'000, 1};
        double totalSeconds = 10;
    };

    // `earlier` holds the tables before this one, oldest first: entry i is the table after i moves; a
    // missing entry is one the game could not read (it is skipped, but still counts as a move to undo).
    // `known`, when given, is an earlier answer: if the table lies on its line, the line goes on.
    static HintAnswer Find(const solver::Position& table,
                           const std::vector<std::optional<solver::Position>>& earlier, const Budget& budget,
                           const std::atomic<bool>* cancel, const HintAnswer* known = nullptr);
    // The message a player reads for the answer, e.g. "No winning line from here. Undo 3 moves."
    static std::string Message(const HintAnswer& answer);
};
