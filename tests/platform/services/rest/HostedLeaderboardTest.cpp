// The leaderboard of the hosted services end to end: two Google players, each signing in through the
// browser as an account of their own, among sixty records seeded through the database's REST interface,
// with their pictures served by a local picture server.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "hint/GestureWriter.h"
#include "hint/TableReader.h"
#include "platform/services/rest/HostedProgram.h"
#include "platform/services/rest/HostedTestSupport.h"
#include "platform/services/rest/LocalHttpServer.h"
#include "solver/Rules.h"
#include "solver/Solver.h"
#include "support/PngBytes.h"
#include "table/Solitaire.h"

namespace services::testing {
namespace {

std::pair<std::string, int> Split(const std::string& host) {
    std::size_t colon = host.rfind(':');
    return {host.substr(0, colon), std::stoi(host.substr(colon + 1))};
}

// Puts a record under a new anonymous account of the emulator, with that account's own token, as the
// rules ask of every writer.
void Seed(const std::string& authHost, const std::string& databaseHost, const nlohmann::json& record) {
    auto [authAddress, authPort] = Split(authHost);
    httplib::Client auth(authAddress, authPort);
    auto signedUp = auth.Post("/identitytoolkit.googleapis.com/v1/accounts:signUp?key=seed",
                              R"({"returnSecureToken": true})", "application/json");
    ASSERT_TRUE(signedUp && signedUp->status == 200);
    nlohmann::json account = nlohmann::json::parse(signedUp->body);
    auto [databaseAddress, databasePort] = Split(databaseHost);
    httplib::Client database(databaseAddress, databasePort);
    auto put = database.Put("/userssolitare/" + account["localId"].get<std::string>() +
                                ".json?auth=" + account["idToken"].get<std::string>(),
                            record.dump(), "application/json");
    ASSERT_TRUE(put && put->status == 200) << (put ? put->body : "no answer");
}

// The leaderboard's form of a time in seconds, minutes:seconds:milliseconds.
std::string Shown(double seconds) {
    auto millis = static_cast<long>(seconds * 1000 + 0.5);
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%03ld", millis / 60000 % 60, millis / 1000 % 60,
                  millis % 1000);
    return text;
}

// The game finishes by itself once the talon is gone and every card faces up.
bool Decided(const solver::Position& position) {
    return position.talon.size == 0 &&
           std::all_of(position.columns.begin(), position.columns.end(),
                       [](const solver::Column& column) { return column.faceDown == 0; });
}

// The gestures that win the deal of `seed`, the first seed from 1 on whose deal the solver finds a line
// quickly, ending once the table has played itself out.
std::string WinningScript(std::uint64_t& seed) {
    for (seed = 1; seed < 100; ++seed) {
        solver::Position position = TableReader::FromDeal(Solitaire::DealForSeed(seed));
        const solver::Result result = solver::Solve(position, solver::Limits{200'000u, 10});
        if (result.verdict != solver::Verdict::Winnable) continue;
        std::string script;
        for (const solver::Move& move : result.line) {
            if (Decided(position)) break;  // the player's gestures would find the cards on their way home
            script += GestureWriter::Gesture(position, move) + "\nwait " +
                      std::to_string(GestureWriter::SettleSeconds(move)) + "\n";
            solver::Apply(position, move);
        }
        // The table finishes itself once nothing is hidden: a card home every quarter second. Before
        // the first gesture the deal lays the 28 cards out, three frames each.
        return "frames 90\n" + script + "wait 15\n";
    }
    ADD_FAILURE() << "no deal the solver wins quickly";
    return "";
}

// Serves /NAME-WxH.png as a picture of that size; anything else is not found.
class PictureServer {
  public:
    PictureServer()
        : server_([](httplib::Server& server) {
              server.Get(R"(/\w+-(\d+)x(\d+)\.png)", [](const httplib::Request& request,
                                                        httplib::Response& response) {
                  int width = std::stoi(request.matches[1]);
                  int height = std::stoi(request.matches[2]);
                  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 180);
                  response.set_content(test_support::PngBytes(width, height, rgba), "image/png");
              });
          }) {}
    std::string Url(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(server_.Port()) + "/" + name + ".png";
    }

  private:
    LocalHttpServer server_;
};

TEST(HostedLeaderboardTest, TwoGooglePlayersAmongSixtyRecordsSeeTheFiftyFastestInOrderWithPictures) {
    TempDir dir;
    HostedProgram program(dir.path());
    PictureServer pictures;
    // A database of this test's own, so that no other test's records show on the board.
    auto database = StartDatabaseBridge(dir / "database", SharedServers().authHost, "demo-test");
    const std::string databaseHost = "127.0.0.1:" + std::to_string(database->Port());
    const Hosts hosts{{}, databaseHost};

    // The first player wins a game: the win itself uploads its time.
    std::uint64_t seed = 0;
    const std::string win = WinningScript(seed);
    program.UseSeed(seed);
    program.ChooseGoogleAccount("g-ada", "Ada", "ada@example.com", pictures.Url("ada-6x5"));
    Played ada = program.Play("ada", "settle\nbutton OnSignIn\nsettle\n" + win + "settle\ndump\n", "", hosts);
    ASSERT_EQ(ada.status, 0) << ada.errors;
    EXPECT_EQ(ada.Dump()["won"], true) << ada.errors;
    EXPECT_EQ(ada.Dump()["signin"]["kullaniciIDnormal"], "g-ada") << ada.errors;
    EXPECT_EQ(ada.Dump()["signin"]["kullaniciadi"], "Ada");
    EXPECT_TRUE(ada.Said("writenewuser cunku zamanfloatnull")) << ada.errors;
    ASSERT_TRUE(ada.Dump()["prefs"]["besttime"].is_number()) << ada.Dump()["prefs"].dump();
    const double adaTime = static_cast<float>(ada.Dump()["prefs"]["besttime"].get<double>());

    // Sixty others around her time, two seconds apart.
    struct Expected {
        double time;
        std::string name;
        std::string picture;  // as the dump shows it
    };
    std::vector<Expected> expected;
    const double first = std::max(1.0, std::floor(adaTime) - 61);
    for (int i = 0; i < 60; ++i) {
        std::string name = "Seed" + std::to_string(i);
        // One picture cannot be had: that row keeps the template's.
        std::string url = i == 3 ? pictures.Url("missing") : pictures.Url(name + "-4x3");
        double time = first + 2 * i;
        Seed(SharedServers().authHost, databaseHost,
             {{"kullaniciid", "g-seed-" + std::to_string(i)},
              {"kullaniciadi", name},
              {"kullanicifoto", url},
              {"kullanicizaman", time}});
        expected.push_back({time, name, i == 3 ? "template" : "4x3"});
    }

    // The second player is faster than the first, then slower than themselves: only the first counts.
    const double bobTime = std::round(adaTime * 50) / 100;  // half of hers, in hundredths
    program.ChooseGoogleAccount("g-bob", "Bob", "bob@example.com", pictures.Url("bob-7x2"));
    Played bob = program.Play("bob",
                              "settle\nbutton OnSignIn\nsettle\nbutton setscore " + std::to_string(bobTime) +
                                  "\nsettle\nbutton setscore " + std::to_string(adaTime + 100) +
                                  "\nsettle\nbutton LoadLeaderboard\nsettle\ndump\n",
                              "", hosts);
    ASSERT_EQ(bob.status, 0) << bob.errors;
    const nlohmann::json& signin = bob.Dump()["signin"];
    EXPECT_EQ(signin["kullaniciIDnormal"], "g-bob") << bob.errors;
    EXPECT_NE(signin["kullaniciID"], ada.Dump()["signin"]["kullaniciID"]) << "two accounts";
    EXPECT_TRUE(bob.Said("writenewuser cunku zamanfloatnull")) << bob.errors;
    EXPECT_TRUE(bob.Said("[info] why")) << bob.errors;

    expected.push_back({adaTime, "Ada", "6x5"});
    expected.push_back({static_cast<float>(bobTime), "Bob", "7x2"});
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Expected& a, const Expected& b) { return a.time < b.time; });
    const nlohmann::json& board = bob.Dump()["leaderboard"];
    EXPECT_EQ(board["shown"], true);
    const nlohmann::json& rows = board["rows"];
    ASSERT_EQ(rows.size(), 50u) << board.dump();
    EXPECT_TRUE(bob.Said("Download of " + pictures.Url("missing") + " failed")) << bob.errors;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(rows[i]["rank"], std::to_string(i + 1));
        EXPECT_EQ(rows[i]["name"], expected[i].name);
        EXPECT_EQ(rows[i]["time"], Shown(expected[i].time));
        EXPECT_EQ(rows[i]["picture"], expected[i].picture);
        EXPECT_EQ(rows[i]["background"], i % 2 == 0);
    }
}

}  // namespace
}  // namespace services::testing
