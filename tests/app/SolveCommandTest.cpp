// `solitaire solve`: bad arguments stop it with status 2 and say why; a seed or a range of seeds
// prints one JSON line each, in seed order, and a range a summary that adds up.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/SolveCommand.h"

namespace {
struct SolveRun {
    int status;
    std::string out, err;
};

// Calls the command inside the test process with string streams for its output, so status, results
// and messages can be checked without starting the program.
SolveRun Solve(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = SolveCommand::Run(args, out, err);
    return {status, out.str(), err.str()};
}
}  // namespace

TEST(SolveCommand, RefusesBadArgumentsWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Each text is looked for anywhere in the error output, so it may be just a part of the
    // message. The cases cover a missing choice of seeds, a missing value, values of the wrong
    // kind or range, a reversed range, options that exclude each other and an unknown option.
    const Case cases[] = {
        {{}, "solve needs --seed N or --seeds A-B"},
        {{"--limit-states", "100"}, "solve needs --seed N or --seeds A-B"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "--seed takes a whole number, not '-3'"},
        {{"--seed", "4", "--limit-states", "-5"}, "--limit-states takes a positive whole number, not '-5'"},
        {{"--seed", "4", "--limit-seconds", "-1"},
         "--limit-seconds takes a positive number of seconds, not '-1'"},
        {{"--seed", "4", "--limit-seconds", "nan"}, "--limit-seconds takes a positive number of seconds"},
        {{"--seeds", "9-2"}, "--seeds 9-2 runs backwards: A must not exceed B"},
        {{"--seeds", "9"}, "--seeds takes a range A-B of whole numbers, not '9'"},
        {{"--seeds", "1-3", "--jobs", "0"}, "--jobs takes a count from 1 to 256, not '0'"},
        {{"--seed", "1", "--seeds", "1-2"}, "give --seed or --seeds, not both"},
        {{"--seed", "1", "--fast", "yes"}, "unknown option '--fast'"},
    };
    for (const Case& c : cases) {
        const SolveRun run = Solve(c.args);
        EXPECT_EQ(run.status, 2) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // Nothing may be printed as a result when the arguments are refused.
        EXPECT_EQ(run.out, "") << c.says;
    }
}

TEST(SolveCommand, PrintsALinePerSeedInOrderAndASummary) {
    const SolveRun one = Solve({"--seed", "3", "--limit-states", "50000"});
    ASSERT_EQ(one.status, 0) << one.err;
    // Parsing the output as a whole accepts exactly one JSON value, so this also shows that a
    // single seed gets no summary line.
    const auto line = nlohmann::json::parse(one.out);
    EXPECT_EQ(line["seed"], 3);
    EXPECT_EQ(line["verdict"], "winnable");
    EXPECT_GT(line["moves"].get<int>(), 0);
    EXPECT_GE(line["states"].get<int>(), 1);
    EXPECT_TRUE(line.contains("seconds"));

    // Four seeds on three jobs may finish in a different order from the one they must be printed
    // in.
    const SolveRun range = Solve({"--seeds", "3-6", "--jobs", "3", "--limit-states", "50000"});
    ASSERT_EQ(range.status, 0) << range.err;
    std::istringstream lines(range.out);
    std::string text;
    int seed = 3, decided = 0;
    nlohmann::json summary;
    while (std::getline(lines, text)) {
        const auto json = nlohmann::json::parse(text);
        if (json.contains("summary")) {
            summary = json["summary"];
            continue;
        }
        // The counter moves on with each line, so a seed that is missing, repeated or out of order
        // fails here.
        EXPECT_EQ(json["seed"], seed++);
        // The comparison adds 1 for a winnable or not winnable deal and 0 for one that was left
        // undecided at the limit.
        decided += json["verdict"] != "undecided";
    }
    // Starting from 3, four lines bring the counter to 7; a range cut short would stop below that.
    EXPECT_EQ(seed, 7);
    ASSERT_TRUE(summary.is_object()) << range.out;
    EXPECT_EQ(summary["seeds"], 4);
    // The totals are checked against the lines counted above and not against fixed numbers, so the
    // test does not depend on how many of these deals the solver can decide.
    EXPECT_EQ(summary["winnable"].get<int>() + summary["notWinnable"].get<int>(), decided);
    EXPECT_EQ(summary["undecided"].get<int>(), 4 - decided);
    EXPECT_LE(summary["medianSeconds"].get<double>(), summary["p99Seconds"].get<double>());
    EXPECT_GT(summary["peakResidentBytes"].get<double>(), 0);
}
