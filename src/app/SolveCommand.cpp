/*
 * Parses the options, solves each seed of an inclusive range and writes one JSON line per seed.
 * Run starts workers that share a claim counter, a result slot per seed and a print cursor, all
 * guarded by one mutex. The solving itself happens outside the lock, so it can run in parallel
 * while the output stays in seed order. After the threads are joined, a range gets a closing
 * summary.
 */
#include "app/SolveCommand.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <thread>

#include "hint/TableReader.h"
#include "solver/Solver.h"
#include "table/Solitaire.h"

namespace {
using Json = nlohmann::ordered_json;

// The seeds run from first to last, both included; a single seed is stored as a range of one. The
// range flag records that --seeds was given, and it also decides whether a summary is printed.
struct Options {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    bool range = false;
    int jobs = 1;
    solver::Limits limits;
};

// Succeeds only when the whole text is digits that fit 64 bits. "12x" fails because parsing stops
// before the end, and signs or leading spaces fail because from_chars does not accept them for
// unsigned types.
bool ParseWhole(const std::string& text, std::uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// "A-B" with A no greater than B.
std::string ParseRange(const std::string& text, Options& options) {
    // The split is at the first dash: "3-7" gives 3 and 7, while "-7" fails because the part
    // before the dash is empty.
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos || !ParseWhole(text.substr(0, dash), options.first) ||
        !ParseWhole(text.substr(dash + 1), options.last))
        return "--seeds takes a range A-B of whole numbers, not '" + text + "'";
    if (options.first > options.last) return "--seeds " + text + " runs backwards: A must not exceed B";
    options.range = true;
    return "";
}

std::string ParseArgs(const std::vector<std::string>& args, Options& options) {
    bool seed = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options come in pairs, so a last argument without a partner is an error: "--jobs" alone
        // needs a value, "5" alone is unknown.
        if (i + 1 >= args.size())
            return a.rfind("--", 0) == 0 ? a + " needs a value" : "unknown argument '" + a + "'";
        const std::string& v = args[++i];
        if (a == "--seed") {
            if (!ParseWhole(v, options.first)) return "--seed takes a whole number, not '" + v + "'";
            options.last = options.first;
            seed = true;
        } else if (a == "--seeds") {
            if (std::string error = ParseRange(v, options); !error.empty()) return error;
        } else if (a == "--limit-states") {
            if (!ParseWhole(v, options.limits.states) || options.limits.states == 0)
                return "--limit-states takes a positive whole number, not '" + v + "'";
        } else if (a == "--limit-seconds") {
            char* end = nullptr;
            const double seconds = std::strtod(v.c_str(), &end);
            // strtod also reads "inf" and "nan", which the finite check turns away, and the end
            // pointer catches trailing text.
            if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(seconds) || seconds <= 0)
                return "--limit-seconds takes a positive number of seconds, not '" + v + "'";
            options.limits.seconds = seconds;
        } else if (a == "--jobs") {
            std::uint64_t jobs = 0;
            if (!ParseWhole(v, jobs) || jobs == 0 || jobs > 256)
                return "--jobs takes a count from 1 to 256, not '" + v + "'";
            options.jobs = static_cast<int>(jobs);
        } else {
            return "unknown option '" + a + "'";
        }
    }
    // The two flags are equal when both or neither option was given, and both cases are errors.
    if (seed == options.range)
        return seed ? "give --seed or --seeds, not both" : "solve needs --seed N or --seeds A-B";
    return "";
}

Json Line(std::uint64_t seed, const solver::Result& result) {
    Json line;
    line["seed"] = seed;
    line["verdict"] = solver::VerdictName(result.verdict);
    line["moves"] = result.line.size();
    line["states"] = result.states;
    line["seconds"] = std::round(result.seconds * 1e6) / 1e6;
    line["memory"] = result.bytes;
    return line;
}

// Nearest-rank percentile. With four values, a share of 0.5 gives ceil(2) - 1 = 1, the second
// smallest, and 0.99 gives ceil(3.96) - 1 = 3, the largest. The vector is taken by value, so
// sorting leaves the caller's order alone.
double Percentile(std::vector<double> sorted, double share) {
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    const auto index = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size()))) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

Json Summary(const std::vector<solver::Result>& results) {
    Json summary;
    // Indexed by the verdict's numeric value, so the enum's values must stay within 0 to 2.
    int counts[3] = {0, 0, 0};
    std::vector<double> times;
    std::size_t bytes = 0;
    for (const solver::Result& r : results) {
        ++counts[static_cast<int>(r.verdict)];
        times.push_back(r.seconds);
        bytes = std::max(bytes, r.bytes);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    summary["seeds"] = results.size();
    summary["winnable"] = counts[static_cast<int>(solver::Verdict::Winnable)];
    summary["notWinnable"] = counts[static_cast<int>(solver::Verdict::NotWinnable)];
    summary["undecided"] = counts[static_cast<int>(solver::Verdict::Undecided)];
    summary["medianSeconds"] = Percentile(times, 0.5);
    summary["p99Seconds"] = Percentile(times, 0.99);
    summary["maxSeconds"] = Percentile(times, 1.0);
    summary["maxSearchMemory"] = bytes;
    // Linux reports ru_maxrss in kibibytes; the factor turns it into bytes.
    summary["peakResidentBytes"] = static_cast<std::uint64_t>(usage.ru_maxrss) * 1024u;
    return Json{{"summary", summary}};
}
}  // namespace

int SolveCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    if (std::string error = ParseArgs(args, options); !error.empty()) {
        err << "solitaire solve: " << error << "\n"
            << "usage: solitaire solve --seed N [--limit-states S] [--limit-seconds T]\n"
            << "       solitaire solve --seeds A-B [--jobs J] [--limit-states S] [--limit-seconds T]\n";
        return 2;
    }
    // Both ends count: seeds 3 to 7 make 5 slots, and slot 2 belongs to seed 5.
    const std::size_t count = static_cast<std::size_t>(options.last - options.first) + 1;
    std::vector<solver::Result> results(count);
    // Neighbouring entries of vector<bool> share storage, so even writes to different slots need
    // the mutex.
    std::vector<bool> done(count, false);
    std::size_t claimed = 0, printed = 0;
    std::mutex mutex;
    // Each worker takes the next seed; lines come out in seed order, as soon as the earlier ones have.
    auto work = [&] {
        for (;;) {
            std::size_t index;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (claimed == count) return;
                index = claimed++;
            }
            const std::uint64_t seed = options.first + index;
            solver::Result result =
                solver::Solve(TableReader::FromDeal(Solitaire::DealForSeed(seed)), options.limits);
            std::lock_guard<std::mutex> lock(mutex);
            results[index] = std::move(result);
            done[index] = true;
            // If slots 1 and 2 finish before slot 0, nothing is printed until slot 0 is done; its
            // worker then prints all three.
            for (; printed < count && done[printed]; ++printed)
                out << Line(options.first + printed, results[printed]).dump() << std::endl;
        }
    };
    const int jobs = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(options.jobs), count));
    std::vector<std::thread> workers;
    // Counting starts at 1 because the calling thread works as well, so one job starts no extra
    // thread.
    for (int i = 1; i < jobs; ++i) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
    if (options.range) out << Summary(results).dump() << std::endl;
    return 0;
}
