// The e-mail account screen in a real (virtual) window: a new player registers, logs in, edits and saves
// the statistics and views the scoreboard, all by typing and tapping, and the last frame shows it.

#include <gtest/gtest.h>

#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

using test_support::Rgba;

namespace {
constexpr const char* kWalkthrough = R"(wait 0.5
settle
type usernameRegisterField alice
type emailRegisterField alice@example.com
type passwordRegisterField secret123
type passwordRegisterVerifyField secret123
tap registerButton
settle
wait 0.5
type emailLoginField alice@example.com
type passwordLoginField secret123
tap loginButton
settle
wait 2.5
settle
type xpField 12
type killsField 9
type deathsField 3
tap saveButton
settle
tap scoreboardButton
settle
wait 0.5
dump
)";

bool Light(Rgba c) { return c.r > 200 && c.g > 200 && c.b > 200; }
}  // namespace

TEST(AccountWindow, ANewPlayerRegistersLogsInSavesAndSeesTheScoreboard) {
    if (const char* reason = test_support::NoDisplayReason()) GTEST_SKIP() << reason;
    test_support::TempDir work;
    const auto shotFile = work.path() / "account.png";
    auto run = test_support::RunProgram(work.path(), "--scene 2 --screenshot '" + shotFile.string() + "'",
                                        kWalkthrough);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 1u);
    const auto& account = run.dumps[0]["account"];
    EXPECT_EQ(account["user"]["email"], "alice@example.com");
    EXPECT_EQ(account["user"]["displayName"], "alice");
    EXPECT_EQ(account["fields"]["passwordLoginField"], 0) << "the fields were emptied after the login";
    ASSERT_EQ(account["scoreboard"].size(), 1u);
    EXPECT_EQ(account["scoreboard"][0]["username"], "alice");
    EXPECT_EQ(account["scoreboard"][0]["kills"], "9");
    EXPECT_EQ(account["scoreboard"][0]["xp"], "12");

    const auto shot = test_support::Screenshot::Load(shotFile);
    ASSERT_TRUE(shot) << "no screenshot";
    // The screen is drawn: light input fields on the dark page, the saved name in the player's field.
    int light = 0;
    for (int y = 0; y < shot.height; y += 40)
        for (int x = 0; x < shot.width; x += 40)
            light += Light(shot.At(static_cast<float>(x), static_cast<float>(y)));
    EXPECT_GT(light, 40) << "input fields";
    EXPECT_LT(light, 600) << "not a blank white frame";
}
