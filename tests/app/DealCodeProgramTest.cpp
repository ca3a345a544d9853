// The deal code through the program: `--deal CODE` deals on any run the table of the seeded run whose
// code it is, the "play a code" field does the same from a script, and a bad code stops the program
// with a clear message.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.h"
#include "support/ReadFile.h"
#include "support/TempDir.h"

using test_support::ReadFile;
using test_support::RunProgram;
using test_support::TempDir;
using Json = nlohmann::json;

namespace {
// The first dump of a run, after the deal.
Json DealtTable(const TempDir& work, const std::string& options, const std::string& more = "") {
    auto run = RunProgram(work.path(), "--headless --scene 1 " + options, "wait 2\ndump\n" + more);
    EXPECT_EQ(run.status, 0) << options;
    return run.dumps.empty() ? Json() : run.dumps.back();
}

// What the shuffle decides, and the cards as they lie.
Json Table(const Json& dump) { return Json{dump["columns"], dump["deck"], dump["shuffle"], dump["cards"]}; }

}  // namespace

TEST(DealCodeProgram, DealGivesTheTableOfTheSeedItEncodes) {
    for (const char* seed : {"7", "11", "4000000000"}) {
        TempDir first, second;
        const Json seeded = DealtTable(first, std::string("--seed ") + seed);
        ASSERT_TRUE(seeded["dealCode"].is_string()) << seeded.dump();
        const std::string code = seeded["dealCode"];
        // No --seed: the engine's own numbers would deal anything else.
        const Json dealt = DealtTable(second, "--deal " + code);
        EXPECT_EQ(dealt["dealCode"], code);
        EXPECT_EQ(Table(dealt), Table(seeded)) << "seed " << seed << ", code " << code;
    }
}

TEST(DealCodeProgram, ThePlayACodeFieldDealsTheTypedCode) {
    TempDir first, second;
    const Json seeded = DealtTable(first, "--seed 7");
    const std::string code = seeded["dealCode"];
    // The code typed in lower case, with Enter in the field.
    std::string lower;
    for (char c : code) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    auto run = RunProgram(second.path(), "--headless --scene 1 --seed 99",
                          "wait 2\ntype playCodeField " + lower + "\nkey Enter\nwait 2\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.dumps.empty());
    EXPECT_EQ(run.dumps.back()["dealCode"], code);
    EXPECT_EQ(Table(run.dumps.back()), Table(seeded));
}

TEST(DealCodeProgram, ABadDealStopsWithAClearMessage) {
    struct Case {
        const char* code;
        const char* says;
    };
    for (const Case& c : {Case{"N2HSAMQ2", "--deal: 'N2HSAMQ2' is no deal code: a character is mistyped"},
                          Case{"N2HSAMQ", "--deal: a deal code has 8 characters; 'N2HSAMQ' has 7"},
                          Case{"N2HSAMQ0", "--deal: '0' is no deal code character"}}) {
        TempDir work;
        auto run = RunProgram(work.path(), std::string("--headless --scene 1 --deal ") + c.code, "dump\n");
        EXPECT_EQ(run.status, 2) << c.code;
        EXPECT_TRUE(run.dumps.empty()) << c.code << ": nothing was dealt";
        EXPECT_NE(ReadFile(work.path() / "stderr.txt").find(std::string("solitaire: ") + c.says),
                  std::string::npos)
            << c.code;
    }
}
