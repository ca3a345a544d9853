/*
 * Checks how recorded games turn into figures, and how those figures survive as JSON and on disk.
 * The first tests feed short series of games through Played or Record and compare the counts,
 * streaks and times with values worked out by hand. The later ones send the figures through their
 * JSON form and through StatsFile in a temporary directory, reading the log to tell an ordinary
 * first run from a damaged file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/FileWriter.h"
#include "platform/engine/Log.h"
#include "stats/GameStats.h"
#include "stats/StatsFile.h"
#include "support/TempDir.h"

namespace {

// Records the games in the order given, which the streaks depend on. Each counts the same number
// of moves, and the first test's total relies on the default of 10.
GameStats Played(std::initializer_list<PlayedGame> games, int movesEach = 10) {
    GameStats stats;
    for (const PlayedGame& game : games) stats.Record(game, movesEach);
    return stats;
}

TEST(GameStats, StreaksTimesAndRatesFollowTheSeriesOfGames) {
    struct Case {
        const char* series;
        std::initializer_list<PlayedGame> games;
        int won, currentStreak, bestStreak;
        float bestTime, averageTime, winRate;
    };
    // In "win win loss win" the streak runs 1, 2, 0, 1, so it ends at 1 with a best of 2. The
    // average is (100 + 80 + 120) / 3 = 100, and the lost 30 seconds would show up as a wrong best
    // time. The series without games or wins expect zeros, not a division by zero.
    const Case cases[] = {
        {"none", {}, 0, 0, 0, 0, 0, 0},
        {"one loss", {{50, false}}, 0, 0, 0, 0, 0, 0},
        {"win win loss win", {{100, true}, {80, true}, {30, false}, {120, true}}, 3, 1, 2, 80, 100, 0.75f},
        {"loss then three wins", {{10, false}, {90, true}, {60, true}, {150, true}}, 3, 3, 3, 60, 100, 0.75f},
    };
    for (const Case& c : cases) {
        const GameStats stats = Played(c.games);
        EXPECT_EQ(stats.played, static_cast<int>(c.games.size())) << c.series;
        EXPECT_EQ(stats.won, c.won) << c.series;
        EXPECT_EQ(stats.currentStreak, c.currentStreak) << c.series;
        EXPECT_EQ(stats.bestStreak, c.bestStreak) << c.series;
        EXPECT_FLOAT_EQ(stats.bestTime, c.bestTime) << c.series << ": a lost game's time is no best time";
        EXPECT_FLOAT_EQ(stats.AverageTime(), c.averageTime) << c.series << ": over the wins only";
        EXPECT_FLOAT_EQ(stats.WinRate(), c.winRate) << c.series;
        EXPECT_EQ(stats.totalMoves, 10 * static_cast<long long>(c.games.size())) << c.series;
    }
}

TEST(GameStats, KeepsTheLastThirtyGamesOldestFirst) {
    GameStats stats;
    // Game i lasts i seconds and even ones are won. Of 35 games the first five drop out, leaving 6
    // to 35, and the last, being odd, is a loss.
    for (int i = 1; i <= 35; ++i) stats.Record({static_cast<float>(i), i % 2 == 0}, 1);
    ASSERT_EQ(stats.recent.size(), GameStats::kRecentGames);
    EXPECT_FLOAT_EQ(stats.recent.front().seconds, 6);
    EXPECT_FLOAT_EQ(stats.recent.back().seconds, 35);
    EXPECT_FALSE(stats.recent.back().won);
    EXPECT_EQ(stats.played, 35) << "the counts cover every game, not only the charted ones";
}

TEST(GameStats, TheStoredFormComesBackAsItWasAndRejectsImpossibleFigures) {
    const GameStats stats = Played({{100.5f, true}, {30, false}, {80.25f, true}}, 7);
    // Going through text shows that the figures survive being written out, not just copied between
    // JSON objects.
    const GameStats back = GameStats::FromJson(nlohmann::json::parse(stats.ToJson().dump()));
    EXPECT_EQ(back.ToJson(), stats.ToJson());

    // Changes one key of an otherwise valid form, so a rejection can only come from that value.
    auto damaged = [&](const char* key, nlohmann::json value) {
        nlohmann::json json = nlohmann::json::parse(stats.ToJson().dump());
        json[key] = std::move(value);
        return json;
    };
    // The sound figures are 3 played, 2 won and both streaks 1, so 4 wins, or a streak of 3 or 9,
    // cannot be true. The others are a wrong type, a recent game without its seconds and an object
    // without any keys.
    const nlohmann::json bad[] = {
        damaged("won", 4),          damaged("played", -1),
        damaged("bestStreak", 9),   damaged("currentStreak", 3),
        damaged("totalMoves", "x"), damaged("recent", nlohmann::json::array({{{"won", true}}})),
        nlohmann::json::object()};
    for (const nlohmann::json& json : bad) EXPECT_ANY_THROW(GameStats::FromJson(json)) << json.dump();
}

TEST(StatsFile, SavesLoadsAndKeepsADamagedFileAsideStartingFromZero) {
    test_support::TempDir dir;
    engine::Log log;
    engine::FileWriter writer(log);
    std::size_t cursor = 0;
    const StatsFile file(log, writer, dir.path());
    EXPECT_EQ(file.Load().played, 0) << "a first run";
    EXPECT_TRUE(log.Since(cursor).empty()) << "no file yet is no failure";

    const GameStats stats = Played({{42, true}, {12, false}});
    file.Save(stats);
    EXPECT_EQ(file.Load().ToJson(), stats.ToJson());

    const std::filesystem::path stored = dir.path() / StatsFile::kFileName;
    // The first content does not parse; the second parses but claims two wins in one game. Each
    // pass writes the file anew, because loading a damaged one moves it aside.
    for (const char* content : {"{not json", R"({"played": 1, "won": 2})"}) {
        ASSERT_TRUE(engine::AtomicFile::Write(stored, content));
        EXPECT_EQ(file.Load().played, 0) << content;
        EXPECT_EQ(log.Since(cursor).size(), 1u) << content << ": the damage is logged";
        const engine::FileRead aside = engine::AtomicFile::Read(dir.path() / "stats.json.corrupt");
        ASSERT_TRUE(aside) << content;
        EXPECT_EQ(aside.content(), content) << "the damaged file is kept as it was";
        EXPECT_FALSE(std::filesystem::exists(stored)) << content;
    }
}

TEST(StatsFile, WithoutADataDirectoryNothingIsWritten) {
    engine::Log log;
    engine::FileWriter writer(log);
    const StatsFile file(log, writer, {});
    file.Save(Played({{42, true}}));
    EXPECT_EQ(file.Load().played, 0);
    std::size_t cursor = 0;
    EXPECT_TRUE(log.Since(cursor).empty());
}

}  // namespace
