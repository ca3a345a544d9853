#pragma once
// The depth-first search behind Solve. Its steps are coarser than the model's moves: a talon card is
// played wherever it lies in the talon (the draws and turns that bring it up are written into the line
// afterwards), and after every step the foundation moves that can never hurt are made at once.
//
// Prunings, each of which keeps every win reachable:
//  - a card goes home at once when no card still in play could need it: both foundations of the
//    other colour hold the rank below it, and the other foundation of its colour two below;
//  - positions already visited are skipped, by a key that ignores the order of the columns and how far
//    the stock has been drawn;
//  - a run is not moved twice in a row (the first move could have gone straight to the second's
//    target), except back onto the card its first move turned up;
//  - a king that heads a column's only cards is not moved to another empty column, and a run goes to
//    the first empty column only;
//  - moves that only prepare something are made when that something can follow at once: a column is
//    emptied when a king waits for the room (in the talon, on face-down cards or, of use down, on its
//    foundation), part of a run is moved off a card when that card can go
//    home or the twin of the moved card (one a step could pick up, or on its foundation) can take its
//    place, a talon card goes to a column when a card waits to go on it (one a step could pick up, or
//    on its foundation), and a foundation's card comes back down when a card waits to go on it or on a
//    card that can only come down after it (a lower card of its suit, or one put onto either). Any of
//    them could be put off until just before its use;
//  - a talon card put onto a column, or a foundation's card brought down, is followed at once by a
//    step onto it or by a foundation's card coming down (after a talon card, one of a suit that fits
//    on it, above the card that would): every talon card can be played at any time, and only a card
//    onto it or the card below it coming down needs a foundation's card off, so the one put there
//    early could as well come just before its use (or just before the foundation's cards that lead to
//    it come down).
//
// A position with a buried card (BuriedCard.h) is lost and not searched further.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "solver/Rules.h"
#include "solver/Solver.h"
#include "solver/StateSet.h"
#include "solver/StepSorter.h"

namespace solver {

class Search {
  public:
    // `order` 0 is the plain order of the steps; each other one shuffles the steps within a priority in
    // its own way, the odd ones turn up the column with the most face-down cards first, and from the
    // third on two of every four play the talon's cards before turning up cards.
    Search(const Position& root, const Limits& limits, const std::atomic<bool>* cancel,
           std::uint64_t order = 0);
    Result Run();

    // A search step on a position with no safe foundation move left to make (as every position the
    // search reaches), followed by the safe foundation moves; with a line, the model's
    // moves that carry it out are appended to it; with a key (the position's CanonicalHash), it is
    // kept the key of the position.
    static void PlayStep(Position& position, const Move& step, std::vector<Move>* line,
                         std::uint64_t* key = nullptr);
    // The safe foundation moves, until none is left.
    static void PlaySafeMoves(Position& position, std::vector<Move>* line, std::uint64_t* key = nullptr);

  private:
    struct Frame {
        Position position;
        std::uint64_t key = 0;  // the position's CanonicalHash
        Move via;               // the step that led here
        MoveList steps;
        std::array<std::uint64_t, MoveList::kCapacity> keys;  // of the position each step leads to
        std::size_t firstChild = 0;                           // in children_, the position of step 0
        std::size_t next = 0;
    };

    // Plays and keys each of the frame's steps.
    void PlayChildren(Frame& frame);

    // The frame's steps, best first.
    void GenerateSteps(const Position& position, const Move* previous, Frame& frame);
    static void KeepFeeding(const Position& position, const Move& previous, MoveList& steps);
    static bool LeadsOnto(const Move& previous, Card card);
    bool OutOfLimits();
    std::vector<Move> LineTo(const Move& last) const;

    Position root_;
    Limits limits_;
    const std::atomic<bool>* cancel_;
    std::chrono::steady_clock::time_point start_;
    std::vector<Frame> frames_;
    // The positions the steps of the frames in use lead to, the frames' one after another.
    std::vector<Position> children_;
    std::size_t depth_ = 0;  // frames in use
    StepSorter sorter_;
    StateSet visited_;
    bool cancelled_ = false;
    bool talonFirst_ = false;    // the talon's steps before the turn-ups
    bool deepestFirst_ = false;  // the turn-ups of the columns with the most face-down cards first
};

}  // namespace solver
