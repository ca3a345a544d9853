// The program itself with --services hosted against the test servers: the account screen, a Google
// player's upload and leaderboard, and a best time kept while the database is down.

#include <gtest/gtest.h>

#include "platform/services/rest/HostedProgram.h"
#include "platform/services/rest/HostedTestSupport.h"
#include "platform/services/rest/RestDatabase.h"

namespace services::testing {
namespace {

// Each test gets a directory of its own, and the data argument of Play names a folder in it. Runs
// with the same name therefore continue as the same player, while a new name starts afresh.
class HostedEndToEndTest : public ::testing::Test {
  protected:
    // Only the database host can be chosen for a run, which lets a test use a database that it may
    // stop.
    Played Play(const std::string& data, const std::string& script, const std::string& options = "",
                const std::string& databaseHost = {}) {
        return program.Play(data, script, options, Hosts{{}, databaseHost});
    }

    TempDir dir;
    HostedProgram program{dir.path()};
};

TEST_F(HostedEndToEndTest, TheAccountScreenRegistersLogsInSavesAndShowsTheScoreboard) {
    std::string email = FreshEmail("ada");
    // The script registers, tries a wrong password, logs in, saves the numbers and opens the
    // scoreboard. It dumps after the wrong password, after the login and at the end, which gives
    // the three dumps checked below in that order.
    Played run = Play("data",
                      "settle\n"
                      "type usernameRegisterField Ada\ntype emailRegisterField " +
                          email +
                          "\ntype passwordRegisterField secret-1\ntype passwordRegisterVerifyField secret-1\n"
                          "button RegisterButton\nsettle\n"
                          "type emailLoginField " +
                          email +
                          "\ntype passwordLoginField wrong-pw\nbutton LoginButton\nsettle\ndump\n"
                          "type emailLoginField " +
                          email +
                          "\ntype passwordLoginField secret-1\nbutton LoginButton\nsettle\ndump\n"
                          "wait 2.1\ntype xpField 12\ntype killsField 5\ntype deathsField 1\nbutton "
                          "SaveDataButton\nsettle\n"
                          "button ScoreboardButton\nsettle\ndump\n",
                      "--scene 2");
    ASSERT_EQ(run.status, 0) << run.errors;
    // The pointers refer into run.lines, which is not changed while they are in use.
    std::vector<const nlohmann::json*> dumps;
    for (const nlohmann::json& line : run.lines)
        if (line.contains("account")) dumps.push_back(&line["account"]);
    // Fatal on a mismatch, because the checks below index the dumps.
    ASSERT_EQ(dumps.size(), 3u) << run.errors;
    EXPECT_EQ((*dumps[0])["dependencyStatus"], "Available");
    EXPECT_EQ((*dumps[0])["labels"]["warningLoginText"], "Wrong Password");
    EXPECT_EQ((*dumps[1])["labels"]["confirmLoginText"], "Logged In");
    EXPECT_EQ((*dumps[1])["user"]["displayName"], "Ada");
    const nlohmann::json& rows = (*dumps[2])["scoreboard"];
    ASSERT_FALSE(rows.empty());
    bool found = false;
    // The row is searched for, not expected at a fixed place, since the scoreboard may hold other
    // players. The whole row must match, and its numbers are shown as text.
    for (const nlohmann::json& row : rows)
        found = found ||
                row == nlohmann::json{{"username", "Ada"}, {"kills", "5"}, {"deaths", "1"}, {"xp", "12"}};
    EXPECT_TRUE(found) << rows.dump();
    // The password typed in the script must not turn up in the program's error output.
    EXPECT_EQ(run.errors.find("secret-1"), std::string::npos);
}

TEST_F(HostedEndToEndTest, AGooglePlayerSignsInThroughTheBrowserUploadsAndSeesTheLeaderboard) {
    // The better time is sent first, so the second one, 90.5, must leave it in place.
    Played run = Play("google",
                      "settle\nbutton OnSignIn\nsettle\n"
                      "button setscore 83.47\nsettle\nbutton setscore 90.5\nsettle\nbutton "
                      "LoadLeaderboard\nsettle\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json& dump = run.Dump();
    EXPECT_EQ(dump["scene"], 1) << run.errors;
    EXPECT_FALSE(dump["signin"]["kullaniciID"].get<std::string>().empty());
    EXPECT_NE(dump["signin"]["kullaniciID"], dump["signin"]["kullaniciIDnormal"]);
    const nlohmann::json& board = dump["leaderboard"];
    EXPECT_EQ(board["shown"], true);
    bool found = false;
    // Times are shown as minutes, seconds and milliseconds: 83.47 seconds are 1 minute, 23 seconds
    // and 470 milliseconds.
    for (const nlohmann::json& row : board["rows"]) found = found || row["time"] == "01:23:470";
    EXPECT_TRUE(found) << board.dump();
    EXPECT_NE(run.errors.find("writenewuser"), std::string::npos);
    EXPECT_NE(run.errors.find("why"), std::string::npos);  // the worse time was not written

    // The next start signs the same player in again without the browser.
    Played again = Play("google", "settle\ndump\n");
    ASSERT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(again.Dump()["scene"], 1) << again.errors;
    // The same id without pressing OnSignIn shows that the player was restored from the data
    // folder of the first run.
    EXPECT_EQ(again.Dump()["signin"]["kullaniciID"], dump["signin"]["kullaniciID"]);

    // The account is the one picked in the browser: the local chooser's commands have nothing to act on.
    Played chooser = Play("chooser", "google account g-7 Ada ada@example.com\n");
    // The command ends the program with status 2 and a message, instead of being passed over.
    EXPECT_EQ(chooser.status, 2);
    EXPECT_TRUE(chooser.Said("google needs the embedded services")) << chooser.errors;
}

TEST_F(HostedEndToEndTest, AnAccountRegisteredOnTheScreenOpenedFromTheGameIsTheGamesPlayerAfterBack) {
    const std::string email = FreshEmail("bea");
    // The first dump records the Google player, the second is taken after the account screen has
    // replaced that player and the game has sent a score. Back has to come before setscore, as the
    // score is meant to be sent from the game.
    Played run = Play("takeover",
                      "settle\nbutton OnSignIn\nsettle\ndump\nbutton OpenAccount\nframes 1\nsettle\n"
                      "type usernameRegisterField Bea\ntype emailRegisterField " +
                          email +
                          "\ntype passwordRegisterField secret-2\ntype passwordRegisterVerifyField secret-2\n"
                          "button RegisterButton\nsettle\nbutton Back\nframes 1\n"
                          "button setscore 83.47\nsettle\nbutton LoadLeaderboard\nsettle\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<const nlohmann::json*> dumps;
    for (const nlohmann::json& line : run.lines)
        if (line.contains("scene")) dumps.push_back(&line);
    ASSERT_EQ(dumps.size(), 2u) << run.errors;
    const nlohmann::json& google = (*dumps[0])["signin"];
    const nlohmann::json& signin = (*dumps[1])["signin"];
    EXPECT_EQ((*dumps[1])["scene"], 1);
    // The game must have let go of the Google player's id and taken the uid of the newly
    // registered account.
    EXPECT_NE(signin["kullaniciID"], google["kullaniciID"]);
    EXPECT_EQ(signin["kullaniciID"], signin["user"]["uid"]);
    EXPECT_EQ(signin["kullaniciadi"], "Bea");
    // A score that the database turned down would leave one of these messages, even if the screen
    // looked right.
    EXPECT_EQ(run.errors.find("Permission denied"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("was not stored"), std::string::npos) << run.errors;
    bool found = false;
    // Name and time must stand in the same row; a row of another player with the same time does
    // not count.
    for (const nlohmann::json& row : (*dumps[1])["leaderboard"]["rows"])
        found = found || (row["name"] == "Bea" && row["time"] == "01:23:470");
    EXPECT_TRUE(found) << (*dumps[1])["leaderboard"].dump();
}

TEST_F(HostedEndToEndTest, ABestTimeWonWhileTheDatabaseIsDownIsKeptAndReachesItWhenItIsBack) {
    // A database of this test's own, so that stopping it disturbs no other test.
    auto database = StartDatabaseBridge(dir / "database", SharedServers().authHost, "demo-test");
    // The port is remembered so that the databases started later listen on the same one, and the
    // host text stays right for each run.
    int port = database->Port();
    std::string host = "127.0.0.1:" + std::to_string(port);
    // This run is made while the database is up, so the player's session is on disk before the
    // connection is lost.
    Played signedIn = Play("player", "settle\nbutton OnSignIn\nsettle\ndump\n", "", host);
    ASSERT_EQ(signedIn.status, 0) << signedIn.errors;
    // The id is needed again near the end, where the player's record is written directly.
    std::string key = signedIn.Dump()["signin"]["kullaniciID"];
    ASSERT_FALSE(key.empty()) << signedIn.errors;

    database->Stop();
    // Both times are won offline. The smaller one is the better, so 83.47 must survive the 95 that
    // follows it.
    Played offline =
        Play("player", "settle\nbutton setscore 83.47\nsettle\nbutton setscore 95\nsettle\nframes 5\ndump\n",
             "", host);
    ASSERT_EQ(offline.status, 0) << offline.errors;
    EXPECT_EQ(offline.Dump()["scene"], 1) << "the game plays on";
    EXPECT_NE(
        offline.errors.find(
            "Offline: the best time 01:23:470 is kept and will be uploaded when the leaderboard answers"),
        std::string::npos)
        << offline.errors;
    // The kept time has to be in the file, not just in memory, because the next run is a new
    // process.
    EXPECT_NE(ReadFile(dir / "player/prefs.json").find("pendingbesttime"), std::string::npos);

    // Back, empty: the next start sends the better of the two kept times, once.
    database = StartDatabaseBridge(dir / "database-again", SharedServers().authHost, "demo-test", port);
    // No score is set in this run, so whatever the leaderboard shows came from the kept time.
    Played back = Play("player", "settle\nbutton LoadLeaderboard\nsettle\ndump\n", "", host);
    ASSERT_EQ(back.status, 0) << back.errors;
    EXPECT_NE(back.errors.find("The kept best time has reached the leaderboard"), std::string::npos)
        << back.errors;
    const nlohmann::json& rows = back.Dump()["leaderboard"]["rows"];
    // The database started out empty, so a single row means that the 95 did not arrive as well.
    ASSERT_EQ(rows.size(), 1u) << rows.dump();
    EXPECT_EQ(rows[0]["time"], "01:23:470");
    // Once delivered, the entry is removed, or the next start would send it again.
    EXPECT_EQ(ReadFile(dir / "player/prefs.json").find("pendingbesttime"), std::string::npos);

    // A worse time kept later does not replace a better one the leaderboard holds.
    database->Stop();
    // 99 seconds are 1 minute 39. The time is kept although the player once had 83.47, and the
    // comparison with the leaderboard waits until the database answers.
    Played worse = Play("player", "settle\nbutton setscore 99\nsettle\n", "", host);
    ASSERT_EQ(worse.status, 0) << worse.errors;
    EXPECT_NE(worse.errors.find("Offline: the best time 01:39:000 is kept"), std::string::npos)
        << worse.errors;
    database = StartDatabaseBridge(dir / "database-third", SharedServers().authHost, "demo-test", port);
    {
        // The simulator starts empty: the player's record goes back as the player, from the session on disk.
        ClientRig rig;
        // RestAuth is given the folder the program used, so it takes up the same player's session
        // and the record is written with that player's rights.
        HostedConfig config = LocalConfig(host);
        RestAuth player(rig.dispatcher, rig.transport, config, dir / "player", rig.log);
        RestDatabase records(rig.dispatcher, rig.transport, player, config);
        // The record holds 83.47, better than the 99 still waiting in the preferences, so the next
        // start has something to lose against.
        Json record = {{"kullaniciid", "johndoe"},
                       {"kullaniciadi", ""},
                       {"kullanicifoto", ""},
                       {"kullanicizaman", 83.47}};
        // The write must have finished before the program starts, or the 99 might find no better
        // time. The end of the block also closes this client before the program opens the same
        // folder.
        ASSERT_TRUE(Await(*rig.dispatcher, records.GetReference("userssolitare/" + key).SetValueAsync(record))
                        .IsCompletedSuccessfully());
    }
    Played stale = Play("player", "settle\nbutton LoadLeaderboard\nsettle\ndump\n", "", host);
    ASSERT_EQ(stale.status, 0) << stale.errors;
    // The same message as for a worse time sent online: the kept 99 was compared with the stored
    // 83.47 and not written.
    EXPECT_NE(stale.errors.find("[info] why"), std::string::npos) << stale.errors;
    EXPECT_EQ(stale.Dump()["leaderboard"]["rows"][0]["time"], "01:23:470") << stale.errors;
    // A kept time that loses the comparison is dropped too, so it is not tried again at each
    // start.
    EXPECT_EQ(ReadFile(dir / "player/prefs.json").find("pendingbesttime"), std::string::npos);
}

}  // namespace
}  // namespace services::testing
