#include "platform/engine/Log.h"

#include <gtest/gtest.h>

TEST(Log, KeepsLinesInOrderAndReadsSinceACursor) {
    engine::Log log;
    log.Info("a");
    log.Warning("b");
    std::size_t cursor = 0;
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
