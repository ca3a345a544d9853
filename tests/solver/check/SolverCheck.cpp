// solver_check: the solver's "not winnable" verdicts on dealt seeds, checked by the reference search
// (tests/solver/reference), which shares none of the solver's prunings. A run, not a test: an
// exhaustive search of a lost deal can take minutes and gigabytes.
//
//   solver_check --seeds A-B[,C-D,N...] [--jobs J] [--cap N] [--every]
//
// One line per seed the solver calls not winnable (with --every, per seed), in the order they finish:
// {"seed", "solver", "reference", "positions", "seconds", "memory"}; then a summary. --cap bounds the
// positions of one reference search (200,000,000 by default, 16 bytes a position and a table that
// doubles, so up to 4.3 GB a job); the exit status is 1 when the reference wins a deal the solver
// calls lost.

#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hint/TableReader.h"
#include "solver/Solver.h"
#include "solver/reference/ReferenceSearch.h"
#include "table/Solitaire.h"

namespace {
struct Options {
    std::vector<std::uint64_t> seeds;
    unsigned jobs = 1;
    std::uint64_t cap = 200'000'000;
    bool every = false;
};

bool ParseWhole(const std::string& text, std::uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// "A-B" or "N", several of them joined by commas.
bool ParseSeeds(const std::string& text, Options& options) {
    for (std::size_t begin = 0; begin <= text.size();) {
        std::size_t comma = text.find(',', begin);
        if (comma == std::string::npos) comma = text.size();
        const std::string part = text.substr(begin, comma - begin);
        const std::size_t dash = part.find('-');
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        if (!ParseWhole(part.substr(0, dash), first) ||
            !(dash == std::string::npos ? (last = first, true) : ParseWhole(part.substr(dash + 1), last)) ||
            first > last)
            return false;
        for (std::uint64_t seed = first; seed <= last; ++seed) options.seeds.push_back(seed);
        begin = comma + 1;
    }
    return true;
}

bool ParseArgs(int argc, char** argv, Options& options) {
    bool range = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--every") {
            options.every = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        std::uint64_t n = 0;
        if (a == "--seeds") {
            if (!ParseSeeds(v, options)) return false;
            range = true;
        } else if (a == "--jobs" && ParseWhole(v, n) && n >= 1 && n <= 64) {
            options.jobs = static_cast<unsigned>(n);
        } else if (a == "--cap" && ParseWhole(v, n) && n >= 1) {
            options.cap = n;
        } else {
            return false;
        }
    }
    return range;
}

struct Tally {
    std::mutex lock;
    int checked = 0;
    int agree = 0;
    int undecided = 0;
    std::vector<std::uint64_t> wonByReference;
};

void Check(std::uint64_t seed, const Options& options, Tally& tally) {
    const solver::Position deal = TableReader::FromDeal(Solitaire::DealForSeed(seed));
    const solver::Result solved = solver::Solve(deal, solver::Limits{});
    if (!options.every && solved.verdict != solver::Verdict::NotWinnable) return;
    const reference::Outcome outcome = reference::Explore(deal, options.cap);
    const std::lock_guard<std::mutex> hold(tally.lock);
    std::printf(
        "{\"seed\": %llu, \"solver\": \"%s\", \"reference\": \"%s\", \"positions\": %llu, \"seconds\": %.3f, "
        "\"memory\": %zu}\n",
        static_cast<unsigned long long>(seed), std::string(solver::VerdictName(solved.verdict)).c_str(),
        std::string(solver::VerdictName(outcome.verdict)).c_str(),
        static_cast<unsigned long long>(outcome.positions), outcome.seconds, outcome.bytes);
    std::fflush(stdout);
    ++tally.checked;
    if (outcome.verdict == solver::Verdict::Undecided)
        ++tally.undecided;
    else if (outcome.verdict == solved.verdict)
        ++tally.agree;
    if (solved.verdict == solver::Verdict::NotWinnable && outcome.verdict == solver::Verdict::Winnable)
        tally.wonByReference.push_back(seed);
}
}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) {
        std::fprintf(stderr, "usage: solver_check --seeds A-B[,C-D,N...] [--jobs J] [--cap N] [--every]\n");
        return 2;
    }
    Tally tally;
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < options.jobs; ++j)
        workers.emplace_back([&] {
            for (std::size_t i; (i = next++) < options.seeds.size();) Check(options.seeds[i], options, tally);
        });
    for (std::thread& worker : workers) worker.join();
    std::string won;
    for (std::uint64_t seed : tally.wonByReference) won += (won.empty() ? "" : ", ") + std::to_string(seed);
    std::printf(
        "{\"summary\": {\"checked\": %d, \"agree\": %d, \"referenceUndecided\": %d, "
        "\"lostByTheSolverWonByTheReference\": [%s]}}\n",
        tally.checked, tally.agree, tally.undecided, won.c_str());
    return tally.wonByReference.empty() ? 0 : 1;
}
