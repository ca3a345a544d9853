// The leaderboard in a real (virtual) window: a player signed in with Google uploads a won game's time
// (the upload the win makes), opens the leaderboard and sees their own row among the others.

#include <gtest/gtest.h>

#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

namespace {
constexpr const char* kScript = R"(wait 0.5
settle
google account g-alice Alice alice@example.com
button OnSignIn
settle
wait 1
db set userssolitare/u-bob {"kullaniciid":"u-bob","kullaniciadi":"Bob","kullanicifoto":"","kullanicizaman":95.5}
db set userssolitare/u-cem {"kullaniciid":"u-cem","kullaniciadi":"Cem","kullanicifoto":"","kullanicizaman":61.25}
button setscore 83.47
settle
button LoadLeaderboard
settle
wait 0.5
dump
)";
}  // namespace

TEST(LeaderboardWindow, AGoogleSignedInPlayersTimeShowsInTheirRow) {
    if (const char* reason = test_support::NoDisplayReason()) GTEST_SKIP() << reason;
    test_support::TempDir work;
    const auto shotFile = work.path() / "leaderboard.png";
    auto run = test_support::RunProgram(work.path(), "--screenshot '" + shotFile.string() + "'", kScript);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 1u);
    const auto& board = run.dumps[0]["leaderboard"];
    EXPECT_TRUE(board["shown"].get<bool>());
    ASSERT_EQ(board["rows"].size(), 3u);
    EXPECT_EQ(board["rows"][1]["name"], "Alice");
    EXPECT_EQ(board["rows"][1]["time"], "01:23:470");
    EXPECT_EQ(board["rows"][1]["rank"], "2");

    const auto shot = test_support::Screenshot::Load(shotFile);
    ASSERT_TRUE(shot) << "no screenshot";
    // The panel darkens the middle of the table, where the felt is bright green without it.
    const auto middle = shot.At(540, 700);
    EXPECT_LT(middle.g, 90) << middle;
}
