#include "solver/Solver.h"

#include <algorithm>
#include <chrono>

#include "solver/Rules.h"
#include "solver/Search.h"

namespace solver {

namespace {
// The first order's share of the state limit, and how much each next one gets more.
constexpr std::uint64_t kFirstShare = 1u << 14;
constexpr std::uint64_t kShareGrowth = 3;
}  // namespace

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

// Searches of one order can stray for millions of positions where another order wins at once, so the
// search starts over with another order each time a growing share of the limit runs out. A search
// that ends before its share is a proof either way; the last one gets all that is left.
Result Solve(const Position& position, const Limits& limits, const std::atomic<bool>* cancel) {
    const auto start = std::chrono::steady_clock::now();
    Result total;
    std::uint64_t share = kFirstShare;
    for (std::uint64_t pass = 0;; ++pass) {
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::uint64_t left = limits.states - std::min(limits.states, total.states);
        // A share that would leave the next order less than its own takes all that is left.
        const bool last = share > left / (1 + kShareGrowth);
        const Limits passLimits{last ? left : share, limits.seconds - elapsed};
        Result result = Search(position, passLimits, cancel, pass).Run();
        total.states += result.states;
        total.bytes = std::max(total.bytes, result.bytes);
        const bool ranOut = result.verdict == Verdict::Undecided && !result.cancelled && !last &&
                            result.seconds < passLimits.seconds;
        if (!ranOut) {
            total.verdict = result.verdict;
            total.line = std::move(result.line);
            total.cancelled = result.cancelled;
            break;
        }
        share *= kShareGrowth;
    }
    total.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return total;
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
