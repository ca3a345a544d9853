// The program itself with --services hosted, pointed at the test servers through its configuration
// file and the emulator variables, playing scripts. The browser of the Google sign-in is played by an
// xdg-open on PATH that follows the authorization address's redirects with curl.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/services/rest/HostedTestSupport.h"

namespace services::testing {
namespace {

struct Played {
    int status = -1;
    std::vector<nlohmann::json> lines;
    std::string errors;

    const nlohmann::json& Dump() const {
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->contains("scene")) return *it;
        static const nlohmann::json none;
        return none;
    }
};

class HostedEndToEndTest : public ::testing::Test {
  protected:
    HostedEndToEndTest() {
        const Servers& servers = SharedServers();
        std::ofstream(dir / "services.json")
            << R"({"apiKey": "test-key", "databaseURL": "https://demo-test.example.com", "oauthClientId": "solitaire-desktop", )"
            << R"("oauthAuthorizeURL": ")" << servers.oauthURL << R"(/authorize", "oauthTokenURL": ")"
            << servers.oauthURL << R"(/token"})";
        std::filesystem::create_directories(dir / "bin");
        std::ofstream(dir / "bin/xdg-open") << "#!/bin/sh\n"
                                               "curl -s -L -o /dev/null --max-time 20 \"$1\" &\n";
        ::chmod((dir / "bin/xdg-open").c_str(), 0755);
    }

    Played Play(const std::string& data, const std::string& script, const std::string& options = "") {
        const Servers& servers = SharedServers();
        std::ofstream(dir / "script.txt") << script;
        std::string command =
            "env PATH='" + (dir / "bin").string() + ":" + std::getenv("PATH") +
            "' FIREBASE_AUTH_EMULATOR_HOST=" + servers.authHost +
            " FIREBASE_DATABASE_EMULATOR_HOST=" + servers.databaseHost + " " + SOLITAIRE_BINARY +
            " --headless --seed 7 --services hosted --services-config '" + (dir / "services.json").string() +
            "' --data-dir '" + (dir / data).string() + "' --script '" + (dir / "script.txt").string() + "' " +
            options + " > '" + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
        Played run;
        int status = std::system(command.c_str());
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream out(ReadFile(dir / "out"));
        for (std::string line; std::getline(out, line);)
            run.lines.push_back(nlohmann::json::parse(line, nullptr, false));
        run.errors = ReadFile(dir / "err");
        return run;
    }

    TempDir dir;
};

TEST_F(HostedEndToEndTest, TheAccountScreenRegistersLogsInSavesAndShowsTheScoreboard) {
    std::string email = FreshEmail("ada");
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
    std::vector<const nlohmann::json*> dumps;
    for (const nlohmann::json& line : run.lines)
        if (line.contains("account")) dumps.push_back(&line["account"]);
    ASSERT_EQ(dumps.size(), 3u) << run.errors;
    EXPECT_EQ((*dumps[0])["dependencyStatus"], "Available");
    // The emulator names a wrong password as such, or with the newer combined refusal.
    std::string refused = (*dumps[0])["labels"]["warningLoginText"];
    EXPECT_TRUE(refused == "Wrong Password" || refused == "Login Failed!") << refused;
    EXPECT_EQ((*dumps[1])["labels"]["confirmLoginText"], "Logged In");
    EXPECT_EQ((*dumps[1])["user"]["displayName"], "Ada");
    const nlohmann::json& rows = (*dumps[2])["scoreboard"];
    ASSERT_FALSE(rows.empty());
    bool found = false;
    for (const nlohmann::json& row : rows)
        found = found ||
                row == nlohmann::json{{"username", "Ada"}, {"kills", "5"}, {"deaths", "1"}, {"xp", "12"}};
    EXPECT_TRUE(found) << rows.dump();
    EXPECT_EQ(run.errors.find("secret-1"), std::string::npos);
}

TEST_F(HostedEndToEndTest, AGooglePlayerSignsInThroughTheBrowserUploadsAndSeesTheLeaderboard) {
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
    for (const nlohmann::json& row : board["rows"]) found = found || row["time"] == "01:23:470";
    EXPECT_TRUE(found) << board.dump();
    EXPECT_NE(run.errors.find("writenewuser"), std::string::npos);
    EXPECT_NE(run.errors.find("why"), std::string::npos);  // the worse time was not written

    // The next start signs the same player in again without the browser.
    Played again = Play("google", "settle\ndump\n");
    ASSERT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(again.Dump()["scene"], 1) << again.errors;
    EXPECT_EQ(again.Dump()["signin"]["kullaniciID"], dump["signin"]["kullaniciID"]);
}

}  // namespace
}  // namespace services::testing
