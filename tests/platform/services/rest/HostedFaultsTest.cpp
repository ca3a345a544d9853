// The program with --services hosted where the servers refuse or misbehave: another player's records,
// a token that runs out, and replies no server should give, each through a proxy in front of the servers.

#include <gtest/gtest.h>

#include "platform/services/rest/FaultProxy.h"
#include "platform/services/rest/HostedProgram.h"
#include "platform/services/rest/HostedTestSupport.h"

namespace services::testing {
namespace {

// Plays the hosted program against the shared servers, directly or through proxies that alter
// replies, and judges each run by its exit status, its printed JSON lines and its error output.
// The data directory named in each Play call stands for one player: a later run on the same
// directory continues as whoever signed in there, while an unused name starts with nobody.
// Register creates such a player through the game's own screens. The proxies are given per run
// through Hosts, so a test can spoil one run and then check the result with another that goes
// straight to the servers.
class HostedFaultsTest : public ::testing::Test {
  protected:
    // Registers a player on the account screen of a run of its own; returns the player's user id.
    std::string Register(const std::string& data, const std::string& name, const std::string& extra = "") {
        // Kept in a variable because the script types it twice, to register and then to log in.
        std::string email = FreshEmail(name);
        // The extra commands run after the login and before the closing dump, so they act as the
        // new player and their effect is in the dump.
        Played run = program.Play(
            data,
            "settle\ntype usernameRegisterField " + name + "\ntype emailRegisterField " + email +
                "\ntype passwordRegisterField secret-1\n"
                "type passwordRegisterVerifyField secret-1\nbutton RegisterButton\nsettle\n"
                "type emailLoginField " +
                email + "\ntype passwordLoginField secret-1\nbutton LoginButton\nsettle\n" + extra + "dump\n",
            "--scene 2");
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_EQ(run.status, 0) << run.errors;
        const nlohmann::json& user = run.Dump()["account"]["user"];
        // An empty id tells the caller that the login did not take place.
        return user.is_object() ? user["uid"].get<std::string>() : "";
    }

    // Must stay declared before the program, whose initializer uses its path; members are built in
    // declaration order.
    TempDir dir;
    HostedProgram program{dir.path()};
};

TEST_F(HostedFaultsTest, AnotherPlayersRecordsAreRefusedAndStayAsTheyWere) {
    std::string ada = Register("ada", "Ada",
                               "wait 2.1\ntype xpField 12\ntype killsField 5\ntype deathsField 1\n"
                               "button SaveDataButton\nsettle\n");
    ASSERT_FALSE(ada.empty());
    // The username from the registration and the numbers typed above; the final read must match
    // this whole object, so one changed field would show.
    const nlohmann::json stats = {{"username", "Ada"}, {"xp", 12}, {"kills", 5}, {"deaths", 1}};
    Register("eve", "Eve");

    struct Case {
        std::string path;
        std::string value;
    };
    // The first path holds a record Ada has saved, the second one she never wrote, so both
    // overwriting and creating in her place are tried.
    const Case cases[] = {
        {"users/" + ada, R"({"username": "Eve", "xp": 1, "kills": 999, "deaths": 0})"},
        {"userssolitare/" + ada,
         R"({"kullaniciid": "g-eve", "kullaniciadi": "Eve", "kullanicifoto": "", "kullanicizaman": 1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // No login steps are needed: the run reuses the directory in which Eve logged in.
        Played refused = program.Play("eve", "settle\ndb set " + c.path + " " + c.value + "\n");
        EXPECT_EQ(refused.status, 2) << refused.errors;
        EXPECT_TRUE(refused.Said("db set " + c.path + " failed")) << refused.errors;
        EXPECT_TRUE(refused.Said("Permission denied")) << refused.errors;
    }

    Played nobody = program.Play("nobody", "settle\ndb get users/" + ada + "\n");
    EXPECT_EQ(nobody.status, 2) << "nobody is signed in to read as";
    EXPECT_TRUE(nobody.Said("db get users/" + ada + " failed")) << nobody.errors;

    // Reading is allowed where writing was not, so Eve herself can show that the first record is
    // unchanged and the second was never created. Without a dump in the script, the run prints
    // just one line for each get.
    Played read = program.Play("eve", "settle\ndb get users/" + ada + "\ndb get userssolitare/" + ada + "\n");
    ASSERT_EQ(read.status, 0) << read.errors;
    ASSERT_EQ(read.lines.size(), 2u) << read.errors;
    EXPECT_EQ(read.lines[0], (nlohmann::json{{"db", "users/" + ada}, {"value", stats}}));
    EXPECT_EQ(read.lines[1], (nlohmann::json{{"db", "userssolitare/" + ada}, {"value", nullptr}}));
}

TEST_F(HostedFaultsTest, AnExpiringTokenIsRenewedWithoutThePlayerNoticing) {
    // The sign-in's token is given a minute to live, which the game counts as expired, and the database
    // then refuses the first renewed one as expired too.
    FaultProxy auth(SharedServers().authHost);
    // Replies to other paths pass unchanged. Parsing without exceptions gives a discarded value
    // for a body that is not JSON, which is_object turns away.
    auth.SetRewrite([](const std::string& path, std::string& body) {
        if (path.find("accounts:signInWithIdp") == std::string::npos) return;
        nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
        if (!answer.is_object()) return;
        answer["expiresIn"] = "60";
        body = answer.dump();
    });
    FaultProxy database(SharedServers().databaseHost);
    database.Inject({401, R"({"error": "Auth token is expired"})", "application/json", {}, 1});
    program.ChooseGoogleAccount("g-exp-" + FreshEmail("x"), "Expiring", "expiring@example.com");

    Played run =
        program.Play("player", "settle\nbutton OnSignIn\nsettle\nbutton setscore 83.47\nsettle\ndump\n", "",
                     Hosts{auth.Host(), database.Host()});
    ASSERT_EQ(run.status, 0) << run.errors;
    // Counts just the requests whose path has this text, so the sign-in itself is not among the
    // two.
    EXPECT_EQ(auth.Requests("securetoken"), 2) << "renewed before use, and once more when refused";
    EXPECT_EQ(database.Requests(), 3) << "the refused read sent again, then the write";
    const nlohmann::json& signin = run.Dump()["signin"];
    EXPECT_EQ(run.Dump()["scene"], 1);
    EXPECT_TRUE(run.Said("writenewuser cunku zamanfloatnull")) << run.errors;
    EXPECT_FALSE(run.Said("sign in again")) << run.errors;
    EXPECT_FALSE(run.Said("Offline")) << run.errors;

    std::string key = signin["kullaniciID"];
    // Given no Hosts, this run bypasses the proxies and reads what the database really stored.
    Played read = program.Play("player", "settle\ndb get userssolitare/" + key + "/kullanicizaman\n");
    ASSERT_EQ(read.status, 0) << read.errors;
    ASSERT_FALSE(read.lines.empty()) << read.errors;
    // The tolerance leaves room for a time that passed through single precision, where
    // neighbouring values near 83 lie about 0.0000076 apart.
    EXPECT_NEAR(read.lines[0]["value"].get<double>(), 83.47, 1e-4);
}

TEST_F(HostedFaultsTest, MalformedRepliesEndAsClearFailuresAndTheGamePlaysOn) {
    FaultProxy auth(SharedServers().authHost);
    FaultProxy database(SharedServers().databaseHost);
    const std::string html = "<html><body>Welcome to the captive portal</body></html>";
    // 10,485,762 bytes with the brackets, five times the 2,097,152 the expected message names. The
    // text is well-formed JSON, so size is the reason to refuse it.
    const std::string huge = "[" + std::string(10 * 1024 * 1024, '1') + "]";
    const char* const malformed = "The authentication service's answer is malformed";
    struct Case {
        const char* what;
        FaultProxy* target;
        FaultProxy::Fault fault;
        std::string says;
        bool boardShown = false;  // after a leaderboard load
    };
    // The expected texts for the database quote only the start of the reply, so they hold however
    // much more of it the message shows.
    const Case cases[] = {
        {"the sign-in answers an HTML page", &auth, {200, html, "text/html"}, malformed},
        {"the sign-in answers truncated JSON", &auth, {200, R"({"idToken": "ey)"}, malformed},
        {"the sign-in answers 200 with an error",
         &auth,
         {200, R"({"error": {"code": 400, "message": "OPERATION_NOT_ALLOWED"}})"},
         malformed},
        {"the sign-in answers 10 MB", &auth, {200, huge}, "the answer is larger than 2097152 bytes"},
        {"the leaderboard answers an HTML page",
         &database,
         {200, html, "text/html"},
         "the answer is not JSON (<html>"},
        {"the leaderboard answers truncated JSON",
         &database,
         {200, R"({"a": {"kullanicizaman": 8)"},
         "the answer is not JSON ({\"a\""},
        {"the leaderboard answers 10 MB", &database, {200, huge}, "the answer is larger than 2097152 bytes"},
        // The database's error texts come with error statuses; under 200 it reads as a child that is no
        // record, which the board leaves out.
        {"the leaderboard answers 200 with an error",
         &database,
         {200, R"({"error": "Permission denied"})"},
         "Leaderboard record error skipped: not a JSON object",
         true},
    };
    // Gives each case a data directory of its own, run0 to run7, so no sign-in carries over from
    // the case before.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.target->Inject(c.fault);
        // The target decides the script: the sign-in cases dump once, the leaderboard cases once
        // after loading and again after the new deal.
        const bool signIn = c.target == &auth;
        // A failed sign-in leaves the game on the sign-in screen; after a good one the table plays on.
        Played run = program.Play("run" + std::to_string(n++),
                                  signIn ? "settle\nbutton AnonymousSignIn\nsettle\ndump\n"
                                         : "settle\nbutton AnonymousSignIn\nsettle\nbutton LoadLeaderboard\n"
                                           "settle\ndump\ntap ResetScene\nframes 2\ndump\n",
                                  "", Hosts{auth.Host(), database.Host()});
        // Both proxies serve every case, so a fault left in place would also spoil the cases aimed
        // at the other server.
        c.target->Clear();
        EXPECT_TRUE(run.Said(c.says)) << run.errors;
        // A bad reply is reported in the error output but is no failure of the program, which
        // still exits with 0.
        ASSERT_EQ(run.status, 0) << run.errors;
        if (signIn) {
            EXPECT_TRUE(run.Said("SignInAnonymouslyAsync encountered an error")) << run.errors;
            EXPECT_EQ(run.Dump()["scene"], 0);
            EXPECT_TRUE(run.Dump()["signin"]["user"].is_null());
            continue;
        }
        // The failure must be logged exactly when the board stays hidden.
        EXPECT_EQ(run.Said("Failed to register task with"), !c.boardShown) << run.errors;
        // A copy, since Dumps returns a temporary vector and a reference into it would dangle. The
        // front is the dump taken after loading; Dump further down gives the one after the new
        // deal.
        const nlohmann::json board = run.Dumps().front()["leaderboard"];
        EXPECT_EQ(board["shown"], c.boardShown);
        // Holds for the shown board too, because its only child was skipped.
        EXPECT_TRUE(board["rows"].empty());
        EXPECT_EQ(run.Dump()["scene"], 1) << "a new game was dealt";
    }
}

}  // namespace
}  // namespace services::testing
