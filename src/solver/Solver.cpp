#include "solver/Solver.h"

#include "solver/Rules.h"
#include "solver/Search.h"

namespace solver {

std::string_view VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Winnable:
            return "winnable";
        case Verdict::NotWinnable:
            return "not winnable";
        case Verdict::Undecided:
            return "undecided";
    }
    return "undecided";
}

Result Solve(const Position& position, const Limits& limits, const std::atomic<bool>* cancel) {
    return Search(position, limits, cancel).Run();
}

bool LineWins(const Position& position, const std::vector<Move>& line) {
    Position played = position;
    for (const Move& move : line) {
        if (!IsLegal(played, move)) return false;
        Apply(played, move);
    }
    return played.Won();
}

}  // namespace solver
