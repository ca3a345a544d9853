// The program itself, run on scripts in a fresh data directory, started again on the same directory.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/ReadFile.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;
using test_support::ReadFile;
using test_support::TempDir;

// What one run of the program left behind. The status is the raw value from std::system, so 0
// means a clean exit and another exit code has to be taken out with WEXITSTATUS.
struct Played {
    int status = -1;
    std::vector<Json> lines;  // every line of standard output, as JSON
    std::string errors;

    // The last dump.
    const Json& Dump() const {
        // Searches from the end, since a script may dump several times and db answers may follow
        // the last dump; only dumps have a scene key.
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->contains("scene")) return *it;
        // Static, so that the reference returned for a run without a dump stays valid.
        static const Json none;
        return none;
    }
    // Looks through the log of each dump, not just the last, for an entry whose text matches
    // exactly.
    bool Logged(const std::string& text) const {
        for (const Json& line : lines)
            if (line.contains("log"))
                for (const Json& entry : line["log"])
                    if (entry["text"] == text) return true;
        return false;
    }
};

// Runs the program once and waits for it to end. The data directory lies inside dir, so a second
// call with the same dir acts as a restart on the stored state, while the script and both output
// files are overwritten.
Played Play(const TempDir& dir, const std::string& script, const std::string& options = "") {
    const auto scriptFile = dir.path() / "script.txt";
    // The temporary stream is closed at the end of this statement, so the script is on disk before
    // the program starts.
    std::ofstream(scriptFile) << script;
    const auto data = dir.path() / "data";
    const std::string command = std::string(SOLITAIRE_BINARY) + " --headless --seed 7 --data-dir " +
                                data.string() + " --script " + scriptFile.string() + " " + options + " > " +
                                (dir.path() / "out").string() + " 2> " + (dir.path() / "err").string();
    Played run;
    run.status = std::system(command.c_str());
    std::istringstream out(ReadFile(dir.path() / "out"));
    // A line that is not JSON makes parse throw, which fails the test, so nothing else may be
    // printed to standard output.
    for (std::string line; std::getline(out, line);) run.lines.push_back(Json::parse(line));
    run.errors = ReadFile(dir.path() / "err");
    return run;
}

TEST(SigninEndToEndTest, AnAnonymousPlayerOpensTheGameAndIsSignedInAgainAtTheNextStart) {
    TempDir dir;
    Played first = Play(dir, "settle\ndump\nbutton AnonymousSignIn\nsettle\ndump\n");
    ASSERT_EQ(first.status, 0) << first.errors;
    // The first dump, taken before the button is pressed, shows the sign-in scene with nobody
    // signed in.
    const Json& start = first.lines.at(0);
    EXPECT_EQ(start["scene"], 0);
    EXPECT_EQ(start["signin"]["messages"], Json::array({"Dependency Available Available"}));
    EXPECT_EQ(start["signin"]["loadingPanel"], false);
    EXPECT_EQ(start["signin"]["user"], nullptr);
    EXPECT_EQ(first.Dump()["scene"], 1);
    // A copy of the whole user, to compare with the one found after the restart: a new anonymous
    // account would differ in its uid.
    const Json user = first.Dump()["signin"]["user"];
    EXPECT_EQ(user["anonymous"], true);

    // No button is pressed this time, so reaching scene 1 can only come from the sign-in kept in
    // the data directory.
    Played second = Play(dir, "settle\ndump\n");
    ASSERT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(second.Dump()["scene"], 1) << "no tap";
    EXPECT_EQ(second.Dump()["signin"]["user"], user);
    EXPECT_TRUE(second.Logged("current user null değil"));
}

TEST(SigninEndToEndTest, AGooglePlayerIsSignedInSilentlyAtTheNextStart) {
    TempDir dir;
    Played first = Play(dir,
                        "settle\ngoogle account g-7 Ada ada@example.com http://127.0.0.1:9/ada.png\n"
                        "button OnSignIn\nsettle\ndump\n");
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(first.Dump()["scene"], 1);
    // The second script names no Google account and presses nothing; the id, name and picture
    // checked below must come from what the first run stored.
    Played second = Play(dir, "settle\ndump\n");
    ASSERT_EQ(second.status, 0) << second.errors;
    const Json& signin = second.Dump()["signin"];
    EXPECT_EQ(second.Dump()["scene"], 1);
    EXPECT_EQ(signin["messages"].front(), "Calling SignIn Silently");
    EXPECT_EQ(signin["messages"].back(), "Sign In veri Successful.");
    EXPECT_EQ(signin["kullaniciIDnormal"], "g-7");
    EXPECT_EQ(signin["kullaniciadi"], "Ada");
    EXPECT_EQ(signin["kullanicifoto"], "http://127.0.0.1:9/ada.png");
    // The player has two ids: this one is the uid of the signed-in user, while kullaniciIDnormal
    // holds the Google id g-7. The two must not be mixed up.
    EXPECT_EQ(signin["kullaniciID"], signin["user"]["uid"]);
    EXPECT_NE(signin["kullaniciID"], signin["kullaniciIDnormal"]);
}

TEST(SigninEndToEndTest, CancelledAndFailedGoogleSignInsLoadNothing) {
    struct Case {
        const char* answer;
        std::vector<std::string> status;
        const char* error;
    };
    // In a failure the first word after fail is the error code and the rest its message. A null
    // error means that there is no log line to look for, as with a cancelled sign-in.
    const Case cases[] = {
        {"google cancel", {"Canceled"}, nullptr},
        {"google fail NetworkError no network here",
         {"Got Error: NetworkError no network here"},
         "Hata Mesajı=>>>>>NetworkError no network here"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Played run = Play(dir, std::string("settle\n") + c.answer + "\nbutton OnSignIn\nsettle\ndump\n");
        ASSERT_EQ(run.status, 0) << run.errors;
        // Scene 1 is loaded only after a sign-in, so staying in scene 0 shows that none went
        // through.
        EXPECT_EQ(run.Dump()["scene"], 0) << c.answer;
        EXPECT_EQ(run.Dump()["signin"]["messages"].back(), c.status.back());
        EXPECT_TRUE(run.Logged("---- OnAuthenticationFinished sonu ----"));
        if (c.error) {
            EXPECT_TRUE(run.Logged(c.error));
        }
    }
}

TEST(SigninEndToEndTest, ScriptsUploadAndShowTheLeaderboardAndReadTheDatabase) {
    TempDir dir;
    // Bo's record is put straight into the database, then Ada signs in and uploads through the
    // buttons. The settle after setscore lets the upload finish before the leaderboard is loaded.
    Played run = Play(
        dir,
        "settle\n"
        "db set userssolitare/other {\"kullaniciid\":\"g-2\",\"kullaniciadi\":\"Bo\",\"kullanicifoto\":\"\","
        "\"kullanicizaman\":90.5}\n"
        "google account g-7 Ada ada@example.com\nbutton OnSignIn\nsettle\n"
        "button setscore 83.47\nsettle\nbutton LoadLeaderboard\nsettle\ndump\n"
        "db get userssolitare/other\ndb get nothing/here\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const Json& board = run.Dump()["leaderboard"];
    EXPECT_EQ(board["shown"], true);
    ASSERT_EQ(board["rows"].size(), 2u);
    // The shorter time ranks first: 83.47 seconds is 1 minute, 23 seconds and 470 milliseconds,
    // ahead of Bo's 90.5. Ada's account was given without a picture address, so her row keeps the
    // template picture.
    EXPECT_EQ(board["rows"][0], (Json{{"rank", "1"},
                                      {"name", "Ada"},
                                      {"time", "01:23:470"},
                                      {"background", true},
                                      {"picture", "template"}}));
    EXPECT_EQ(board["rows"][1]["name"], "Bo");
    // Only the signed-in player's own row has the background.
    EXPECT_EQ(board["rows"][1]["background"], false);
    // The script ends with two db get commands, so their answers are the last two lines, after the
    // dump.
    const Json& other = run.lines.at(run.lines.size() - 2);
    // Compared as text, which also checks the order of the keys; ordered_json keeps them as they
    // were read instead of sorting them.
    EXPECT_EQ(other.dump(), R"({"db":"userssolitare/other","value":{"kullaniciid":"g-2","kullaniciadi":"Bo",)"
                            R"("kullanicifoto":"","kullanicizaman":90.5}})");
    // A path that holds nothing answers with null and does not stop the script.
    EXPECT_EQ(run.lines.back(), (Json{{"db", "nothing/here"}, {"value", nullptr}}));
}

// The README's leaderboard example, as written there, shows what it uploads.
TEST(SigninEndToEndTest, TheReadmesLeaderboardExampleShowsItsUploadedRow) {
    const std::string readme = ReadFile(std::filesystem::path(SOLITAIRE_SOURCE_DIR) / "README.md");
    const std::string::size_type load = readme.find("button LoadLeaderboard");
    ASSERT_NE(load, std::string::npos) << "the README has no leaderboard example";
    const std::string opening = "printf '";
    // Searches backwards from the button, so that the printf nearest before it is taken and not
    // one from an earlier example.
    const std::string::size_type printf = readme.rfind(opening, load);
    ASSERT_NE(printf, std::string::npos);
    const std::string::size_type start = printf + opening.size();
    std::string script = readme.substr(start, readme.find('\'', start) - start);
    // The README shows the script as an argument of printf, with each line end written as a
    // backslash and an n. Both characters are replaced by a real line end, as printf would do;
    // each pass removes one pair, so the loop ends.
    for (std::string::size_type at; (at = script.find("\\n")) != std::string::npos;)
        script.replace(at, 2, "\n");

    TempDir dir;
    Played run = Play(dir, script);
    ASSERT_EQ(run.status, 0) << run.errors;
    const Json& board = run.Dump()["leaderboard"];
    EXPECT_EQ(board["shown"], true);
    // The data directory is new, so the only row can be the one that the example itself uploaded.
    ASSERT_EQ(board["rows"].size(), 1u) << script;
    EXPECT_EQ(board["rows"][0]["time"], "01:23:470");
}

TEST(SigninEndToEndTest, TheGameSceneStartsWithNobodySignedIn) {
    TempDir dir;
    // Starting in scene 1 skips the sign-in scene, so there is no user. Both buttons must still be
    // accepted, leaving the leaderboard closed and the status 0.
    Played run = Play(dir, "settle\nbutton LoadLeaderboard\nbutton setscore 5\nsettle\ndump\n", "--scene 1");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.Dump()["scene"], 1);
    EXPECT_EQ(run.Dump()["signin"], nullptr);
    EXPECT_EQ(run.Dump()["leaderboard"]["shown"], false);
}

TEST(SigninEndToEndTest, BadCommandsStopTheScript) {
    const char* scripts[] = {"button NoSuchControl\n",
                             "button setscore fast\n",
                             "google fail Nonsense x\n",
                             "db set a/b {not json\n",
                             "db get\n",
                             "settle now\n"};
    for (const char* script : scripts) {
        TempDir dir;
        Played run = Play(dir, std::string("settle\n") + script);
        EXPECT_NE(run.status, 0) << script;
        EXPECT_NE(run.errors.find("script line 2"), std::string::npos) << script << run.errors;
    }
}

TEST(SigninEndToEndTest, AnErrorTextCutInsideACharacterIsDumpedInThisRunAndTheNext) {
    // Nothing listens on port 1: the download fails at once, and its error text quotes the address.
    std::string address = "http://127.0.0.1:1/";
    // Each é takes two bytes in UTF-8, so this adds 300 bytes, enough for the quoted address to be
    // shortened. A cut between the two bytes would leave text that is not valid UTF-8, which the
    // JSON library refuses to dump by default.
    for (int i = 0; i < 150; ++i) address += "\xc3\xa9";
    TempDir dir;
    const std::string load = "button LoadLeaderboard\nsettle\ndump\n";
    Played first = Play(dir,
                        "settle\ndb set userssolitare/x {\"kullaniciid\":\"g\",\"kullaniciadi\":\"Bo\","
                        "\"kullanicifoto\":\"" +
                            address +
                            "\",\"kullanicizaman\":5}\n"
                            "button AnonymousSignIn\nsettle\n" +
                            load);
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(first.Dump()["leaderboard"]["rows"].size(), 1u);
    // The anonymous sign-in and the database record are both still in the data directory, so the
    // leaderboard can be loaded at once.
    Played next = Play(dir, "settle\n" + load);
    ASSERT_EQ(next.status, 0) << next.errors;
    EXPECT_EQ(next.Dump()["leaderboard"]["rows"].size(), 1u);
    bool quoted = false;
    for (const Json& entry : next.Dump()["log"]) {
        const std::string text = entry["text"];
        // A result other than 0 means that the text does not begin with this prefix, so entries
        // about other things are passed over.
        if (text.rfind("Download of http://127.0.0.1:1/", 0) != 0) continue;
        quoted = true;
        EXPECT_NE(text.find("\xc3\xa9... failed: "), std::string::npos)
            << "cut after a whole character: " << text;
    }
    // Without this the test would also pass if no download error had been logged and the loop had
    // checked nothing.
    EXPECT_TRUE(quoted);
}

TEST(SigninEndToEndTest, ScriptLinesBeyondTheHostedLimitsAreRefused) {
    std::string deepPath = "a";
    // The loop adds k1 to k32 behind the a, which makes 33 keys, one more than allowed.
    for (int i = 1; i < 33; ++i) deepPath += "/k" + std::to_string(i);
    struct Case {
        std::string line;
        const char* message;
    };
    // The sizes go one past each limit: a/ and 767 letters make 769 bytes, and 65 brackets nest
    // one level too deep. The bytes ff and fe never occur in UTF-8, and 1e39 is more than a float
    // can hold, about 3.4e38.
    const Case cases[] = {
        {"db set " + deepPath + " 1", "more than 32 keys"},
        {"db set a/" + std::string(767, 'k') + " 1", "longer than 768 bytes"},
        {"db set a " + std::string(65, '[') + std::string(65, ']'), "nested deeper than 64"},
        {"db set a {\"kullaniciadi\": \"\xff\xfe\"}", "UTF-8"},
        {"button setscore -5", "setscore takes a positive time"},
        {"button setscore 0", "setscore takes a positive time"},
        {"button setscore 1e39", "setscore takes a positive time"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Played run = Play(dir, "settle\n" + c.line + "\n", "--scene 1");
        // std::system returns a wait status with the exit code packed inside, so the code has to
        // be extracted before it is compared with 2.
        EXPECT_EQ(WEXITSTATUS(run.status), 2) << c.line;
        EXPECT_NE(run.errors.find("script line 2"), std::string::npos) << c.line << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.line << run.errors;
    }
}

}  // namespace
