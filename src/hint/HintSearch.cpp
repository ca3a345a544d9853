/*
 * Answers in steps of rising cost. Find first looks for the table on the line of an earlier
 * answer, then solves the table itself, and only after a proven loss solves the earlier tables,
 * from the latest back to the deal. The first winnable one gives the number of undos. All searches
 * after the first share what is left of one time budget, and Message turns the outcome into the
 * player's text.
 */
#include "hint/HintSearch.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "solver/Rules.h"

namespace {
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The rest of the known line when the table is one of the tables along it.
bool GoOn(const solver::Position& table, const HintAnswer& known, HintAnswer& answer) {
    if (known.kind != HintAnswer::Kind::Move) return false;
    solver::Position along = known.from;
    for (std::size_t i = 0; i < known.line.size(); ++i) {
        // Compared before the move is applied, so a match always leaves at least one move and
        // front() is valid. If the table is the one after 2 moves of a 5-move line, i is 2 and the
        // answer keeps the last 3 moves. The table at the line's end doesn't match.
        if (along == table) {
            answer.kind = HintAnswer::Kind::Move;
            answer.verdict = solver::Verdict::Winnable;
            answer.from = table;
            answer.line.assign(known.line.begin() + static_cast<std::ptrdiff_t>(i), known.line.end());
            answer.move = answer.line.front();
            return true;
        }
        solver::Apply(along, known.line[i]);
    }
    return false;
}

// A null flag means the search can't be cancelled. Relaxed order is enough, since no other data is
// read on the strength of the flag.
bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }
}  // namespace

HintAnswer HintSearch::Find(const solver::Position& table,
                            const std::vector<std::optional<solver::Position>>& earlier, const Budget& budget,
                            const std::atomic<bool>* cancel, const HintAnswer* known) {
    const auto start = std::chrono::steady_clock::now();
    HintAnswer answer;
    if (known && GoOn(table, *known, answer)) return answer;
    const solver::Result now = solver::Solve(table, budget.table, cancel);
    answer.verdict = now.verdict;
    if (now.verdict == solver::Verdict::Winnable && !now.line.empty()) {
        answer.kind = HintAnswer::Kind::Move;
        answer.move = now.line.front();
        answer.from = table;
        answer.line = now.line;
        return answer;
    }
    // An undecided or cancelled search stops here as Unknown, as does a winnable table whose line
    // is empty and so has no move to show.
    if (now.verdict != solver::Verdict::NotWinnable) return answer;

    bool allDecided = true;
    for (std::size_t undos = 1; undos <= earlier.size(); ++undos) {
        // With 4 earlier tables, 1 undo reads entry 3 and 4 undos read entry 0, the deal.
        const std::optional<solver::Position>& before = earlier[earlier.size() - undos];
        if (!before) {
            allDecided = false;
            continue;
        }
        solver::Limits limits = budget.earlier;
        // With totalSeconds at 10 and 9.4 s gone, this search gets 0.6 s at most.
        limits.seconds = std::min(limits.seconds, budget.totalSeconds - SecondsSince(start));
        // Leaves kind at Unknown but the verdict at NotWinnable, which is how Message tells this
        // case from an undecided table.
        if (limits.seconds <= 0 || Cancelled(cancel)) return answer;
        const solver::Verdict verdict = solver::Solve(*before, limits, cancel).verdict;
        if (verdict == solver::Verdict::Winnable) {
            answer.kind = HintAnswer::Kind::Undo;
            answer.undos = static_cast<int>(undos);
            return answer;
        }
        allDecided = allDecided && verdict == solver::Verdict::NotWinnable;
    }
    // One skipped or undecided table is enough to rule out Lost. With no earlier tables at all the
    // flag stays true, so a lost deal is reported as Lost.
    answer.kind = allDecided ? HintAnswer::Kind::Lost : HintAnswer::Kind::Unknown;
    return answer;
}

std::string HintSearch::Message(const HintAnswer& answer) {
    switch (answer.kind) {
        case HintAnswer::Kind::Move:
            return "Hint: " + solver::MoveText(answer.move);
        case HintAnswer::Kind::Undo:
            return "No winning line from here. Undo " + std::to_string(answer.undos) +
                   (answer.undos == 1 ? " move." : " moves.");
        case HintAnswer::Kind::Lost:
            return "No winning line from here, nor from the deal.";
        case HintAnswer::Kind::Unknown:
            break;
    }
    return answer.verdict == solver::Verdict::NotWinnable
               ? "No winning line from here; no earlier table found that wins in time."
               : "No winning line found in time.";
}
