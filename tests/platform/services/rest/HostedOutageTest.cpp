// Both servers go down in the middle of one run of the program and come back: the game plays on, the
// status line says offline, and the best time kept meanwhile reaches the leaderboard once.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/services/rest/HostedProgram.h"
#include "platform/services/rest/HostedTestSupport.h"

namespace services::testing {
namespace {

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Whether the sign-in's status list, the status line, holds the text.
bool Shows(const nlohmann::json& dump, const std::string& text) {
    const nlohmann::json& messages = dump["signin"]["messages"];
    return std::find(messages.begin(), messages.end(), text) != messages.end();
}

TEST(HostedOutageTest, TheServersStopMidGameAndTheKeptBestTimeReachesThemOnceWhenTheyAreBack) {
    TempDir dir;
    HostedProgram program(dir.path());
    // Servers of this test's own, so that stopping them disturbs no other test.
    auto auth = StartAuthEmulator(dir / "auth", 0, dir / "accounts");
    const int authPort = auth->Port();
    const std::string authHost = "127.0.0.1:" + std::to_string(authPort);
    auto database = StartDatabaseBridge(dir / "database", authHost, "demo-test");
    const int databasePort = database->Port();
    const Hosts hosts{authHost, "127.0.0.1:" + std::to_string(databasePort)};
    program.ChooseGoogleAccount("g-outage", "Olive", "olive@example.com");

    std::unique_ptr<RunningProgram> run = program.Start("player", "", hosts);
    run->Send("settle\nbutton OnSignIn\nsettle\ndump\n");
    ASSERT_TRUE(run->AwaitDumps(1));

    auth->Stop();
    database->Stop();
    run->Send(
        "button setscore 83.47\nsettle\ntap DeckButton\ntap DeckButton\nbutton setscore 95\nsettle\ndump\n");
    ASSERT_TRUE(run->AwaitDumps(2));

    auth = StartAuthEmulator(dir / "auth-again", authPort, dir / "accounts");
    database = StartDatabaseBridge(dir / "database-again", authHost, "demo-test", databasePort);
    run->Send("button setscore 99\nsettle\nbutton LoadLeaderboard\nsettle\ndump\n");
    ASSERT_TRUE(run->AwaitDumps(3));
    Played played = run->End();
    ASSERT_EQ(played.status, 0) << played.errors;

    std::vector<nlohmann::json> dumps = played.Dumps();
    ASSERT_EQ(dumps.size(), 3u) << played.errors;
    EXPECT_EQ(dumps[0]["scene"], 1) << played.errors;
    const std::string key = dumps[0]["signin"]["kullaniciID"];

    // Offline: the game went on (two cards drawn) and said what it kept.
    EXPECT_EQ(dumps[1]["scene"], 1);
    EXPECT_EQ(dumps[1]["history"].size(), dumps[0]["history"].size() + 2) << dumps[1].dump();
    const std::string offline =
        "Offline: the best time 01:23:470 is kept and will be uploaded when the leaderboard answers";
    EXPECT_TRUE(Shows(dumps[1], offline)) << dumps[1]["signin"].dump();

    // Back: the win sends the better of the kept and the new time, and only it.
    EXPECT_TRUE(Shows(dumps[2], "The kept best time has reached the leaderboard"))
        << dumps[2]["signin"].dump();
    EXPECT_EQ(Count(played.errors, "writenewuser cunku zamanfloatnull"), 1u) << played.errors;
    const nlohmann::json& rows = dumps[2]["leaderboard"]["rows"];
    ASSERT_EQ(rows.size(), 1u) << rows.dump();
    EXPECT_EQ(rows[0]["name"], "Olive");
    EXPECT_EQ(rows[0]["time"], "01:23:470");
    EXPECT_EQ(ReadFile(dir / "player/prefs.json").find("pendingbesttime"), std::string::npos);

    Played stored = program.Play("player", "settle\ndb get userssolitare/" + key + "\n", "", hosts);
    ASSERT_EQ(stored.status, 0) << stored.errors;
    ASSERT_FALSE(stored.lines.empty()) << stored.errors;
    EXPECT_NEAR(stored.lines[0]["value"]["kullanicizaman"].get<double>(), 83.47, 1e-4);
    EXPECT_FALSE(stored.Said("The kept best time")) << "sent once, not again at the next start";
}

}  // namespace
}  // namespace services::testing
