/*
 * Exercises the log's bounded store and the cursors that let a reader fetch just what is new. A
 * cursor counts lines written since the start, not places in the store, which is why it stays
 * usable when old lines fall out or the log is cleared.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"

TEST(Log, KeepsLinesInOrderAndReadsSinceACursor) {
    engine::Log log;
    log.Info("a");
    log.Warning("b");
    std::size_t cursor = 0;
    // Since moves the cursor past what it returns, so the next call with the same variable gives
    // only the line written in between.
    auto first = log.Since(cursor);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].level, engine::LogLevel::Warning);
    log.Error("c");
    auto second = log.Since(cursor);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].text, "c");
    EXPECT_STREQ(engine::LogLevelName(second[0].level), "error");
    EXPECT_TRUE(log.Contains("b"));
}

TEST(Log, KeepsOnlyTheLatestLinesWhileTheSinkSeesEveryOne) {
    engine::Log log;
    std::size_t sunk = 0;
    log.SetSink([&](const engine::LogEntry&) { ++sunk; });
    const std::size_t written = engine::Log::kKeptLines + 25;
    std::size_t early = 10;  // a reader that last looked after the tenth line
    for (std::size_t i = 0; i < written; ++i) log.Info("line " + std::to_string(i));

    EXPECT_EQ(sunk, written);
    EXPECT_EQ(log.Written(), written);
    const auto kept = log.Entries();
    ASSERT_EQ(kept.size(), engine::Log::kKeptLines);
    EXPECT_EQ(kept.front().text, "line 25");
    EXPECT_EQ(kept.back().text, "line " + std::to_string(written - 1));
    EXPECT_FALSE(log.Contains("line 24"));
    EXPECT_TRUE(log.Contains("line 25"));

    const auto since = log.Since(early);
    EXPECT_EQ(early, written) << "the cursor passes every line written";
    ASSERT_EQ(since.size(), engine::Log::kKeptLines) << "the lines no longer kept are not made up";
    EXPECT_EQ(since.front().text, "line 25");

    // Clearing must not restart the count of written lines: the cursor would then lie beyond the
    // next line and miss it.
    log.Clear();
    EXPECT_TRUE(log.Entries().empty());
    log.Warning("after");
    const auto after = log.Since(early);
    ASSERT_EQ(after.size(), 1u) << "a cursor stays valid across Clear";
    EXPECT_EQ(after[0].text, "after");
}
