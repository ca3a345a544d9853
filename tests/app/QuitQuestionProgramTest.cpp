// Escape's question before the game quits, answered through the scripted mode of the real program: the
// program ends only on a yes, and a quit so answered keeps the game to resume, as the quit button does.

#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {
constexpr const char* kOptions = "--headless --seed 7 --scene 1";
// A draw, then the question.
constexpr const char* kAsk = "wait 2\ntap DeckButton\nwait 1\nkey Escape\ndump\n";
}  // namespace

TEST(QuitQuestionProgram, TheProgramEndsOnlyOnAYesAndTheGameIsKeptAsTheQuitButtonKeepsIt) {
    struct Case {
        const char* answer;
        bool quits;
    };
    for (const Case& c : {Case{"tap QuitNo", false}, Case{"key Escape", false}, Case{"tap QuitYes", true},
                          Case{"key Enter", true}}) {
        SCOPED_TRACE(c.answer);
        test_support::TempDir work;
        const auto run = test_support::RunProgram(
            work.path(), kOptions, std::string(kAsk) + c.answer + "\ndump\ntap DeckButton\ndump\n");
        ASSERT_EQ(run.status, 0);
        ASSERT_GE(run.dumps.size(), 1u);
        EXPECT_EQ(run.dumps[0]["quitAsked"], true);
        EXPECT_EQ(run.dumps[0]["HMoveCount"], 1) << "asking took no move";
        if (c.quits) {
            EXPECT_EQ(run.dumps.size(), 1u) << "nothing runs after the yes";
            const auto next = test_support::RunProgram(work.path(), "--headless --scene 1", "wait 2\ndump\n");
            ASSERT_EQ(next.dumps.size(), 1u);
            EXPECT_EQ(next.dumps[0]["HMoveCount"], 1) << "the quit kept the game to resume";
            EXPECT_EQ(next.dumps[0]["stats"]["played"], 0) << "and did not count it";
            EXPECT_EQ(next.dumps[0]["quitAsked"], false);
            continue;
        }
        ASSERT_EQ(run.dumps.size(), 3u);
        EXPECT_EQ(run.dumps[1]["quitAsked"], false);
        EXPECT_EQ(run.dumps[2]["HMoveCount"], 2) << "the game plays on";
    }
}
