// The REST database client against the database simulator behind its REST bridge, with the rules of
// deploy/database.rules.json, and against a fault-injecting proxy for replies no server should send.

#include <gtest/gtest.h>

#include "platform/services/DatabaseErrorCode.h"
#include "platform/services/rest/FaultProxy.h"
#include "platform/services/rest/HostedTestSupport.h"
#include "platform/services/rest/RestDatabase.h"

namespace services::testing {
namespace {

// A complete record in the form the rules accept. The refusal cases below change one thing in it,
// so that only the change can be the reason for a refusal.
Json Record(const std::string& name, double time) {
    return Json{{"kullaniciid", "g-" + name},
                {"kullaniciadi", name},
                {"kullanicifoto", ""},
                {"kullanicizaman", time}};
}

// The same JSON, whatever the order of the members (servers answer with their own).
::testing::AssertionResult Same(const Json& a, const Json& b) {
    // nlohmann::json keeps members sorted by key, so parsing both texts again removes differences
    // of order: {"b":2,"a":1} and {"a":1,"b":2} compare equal.
    if (nlohmann::json::parse(a.dump()) == nlohmann::json::parse(b.dump()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.dump() << " differs from " << b.dump();
}

// One player: an anonymous account of the emulator and the database as that player.
struct Player {
    // Each name has its own session directory. Two players of one rig therefore need different
    // names, or the second would find the first one's stored account and be the same player.
    Player(ClientRig& rig, const HostedConfig& config, const std::string& name)
        : auth(rig.dispatcher, rig.transport, config, rig.dir / name, rig.log, [this] { return now; }),
          database(rig.dispatcher, rig.transport, auth, config) {
        // A constructor cannot use gtest's ASSERT macros, which return, so a failed sign-in is
        // recorded and leaves `uid` empty.
        Task<User> signedIn = Await(*rig.dispatcher, auth.SignInAnonymouslyAsync());
        EXPECT_TRUE(signedIn.IsCompletedSuccessfully()) << signedIn.Exception()->ToString();
        if (signedIn.IsCompletedSuccessfully()) uid = signedIn.Result().UserId;
    }
    // Declared before `auth`, whose clock reads it through `this`; for the same reason a player
    // must stay at one address.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
    RestAuth auth;
    // Holds on to `auth` for its tokens and so comes after it, to be destroyed first.
    RestDatabase database;
    std::string uid;
};

class RestDatabaseTest : public ::testing::Test {
  protected:
    template <class T>
    Task<T> Done(const Task<T>& task) {
        return Await(*rig.dispatcher, task);
    }
    Json Stored(Player& player, const std::string& path) {
        Task<DataSnapshot> read = Done(player.database.GetReference(path).GetValueAsync());
        EXPECT_TRUE(read.IsCompletedSuccessfully()) << read.Exception()->ToString();
        // A failed read gives a text no test stores, so it cannot pass for the null of an absent
        // record.
        return read.IsCompletedSuccessfully() ? read.Result().Value() : Json("unread");
    }

    ClientRig rig;
    HostedConfig config = LocalConfig();
};

TEST_F(RestDatabaseTest, PlayersWriteTheirOwnRecordsAndTheLeaderboardComesOrderedAndCut) {
    // Twelve times for a query of ten, with 12.25 twice so that a tie occurs. If these were the
    // only records, 150 and 300 would be cut off.
    std::vector<double> times = {90.5, 12.25, 61, 83.47, 12.25, 300, 45.5, 7.75, 150, 59.999, 20, 33};
    std::vector<std::unique_ptr<Player>> players;
    for (std::size_t i = 0; i < times.size(); ++i) {
        // Players live on the heap, so the vector can grow without moving them and breaking their
        // clocks.
        players.push_back(std::make_unique<Player>(rig, config, "p" + std::to_string(i)));
        Task<void> written =
            Done(players.back()
                     ->database.GetReference("userssolitare/" + players.back()->uid)
                     .SetRawJsonValueAsync(Record("p" + std::to_string(i), times[i]).dump()));
        ASSERT_TRUE(written.IsCompletedSuccessfully()) << written.Exception()->ToString();
    }
    Player& reader = *players.front();
    // Player 3 wrote times[3], which is 83.47, and player 0 reads it: records are open to other
    // players for reading.
    EXPECT_EQ(Stored(reader, "userssolitare/" + players[3]->uid + "/kullanicizaman"), 83.47);

    Task<DataSnapshot> board = Done(reader.database.GetReference("userssolitare")
                                        .OrderByChild("kullanicizaman")
                                        .LimitToFirst(10)
                                        .GetValueAsync());
    ASSERT_TRUE(board.IsCompletedSuccessfully()) << board.Exception()->ToString();
    std::vector<DataSnapshot> rows = board.Result().Children();
    // Other tests of this run share the database: expect the order of every record stored.
    std::vector<std::pair<double, std::string>> expected;
    Json all = Stored(reader, "userssolitare");
    for (const auto& [key, record] : all.items())
        expected.emplace_back(record["kullanicizaman"].get<double>(), key);
    // Pairs sort by time first and by key second, which is also the order expected of the server
    // for equal times.
    std::sort(expected.begin(), expected.end());
    // At least the twelve written above, and more if other tests have left records.
    ASSERT_GE(expected.size(), times.size());
    ASSERT_EQ(rows.size(), 10u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Key(), expected[i].second) << i;
        EXPECT_EQ(rows[i].Child("kullanicizaman").Value().get<double>(), expected[i].first) << i;
    }

    // A player removes their own record.
    ASSERT_TRUE(
        Done(players[5]->database.GetReference("userssolitare/" + players[5]->uid).SetValueAsync(Json()))
            .IsCompletedSuccessfully());
    // Json() is null: writing it removes the record, and reading an absent path gives it back.
    EXPECT_EQ(Stored(reader, "userssolitare/" + players[5]->uid), Json());
}

TEST_F(RestDatabaseTest, TheRulesRefuseOtherPlayersRecordsAndMalformedOnesAndNothingChanges) {
    Player owner(rig, config, "owner");
    Player intruder(rig, config, "intruder");
    std::string path = "userssolitare/" + owner.uid;
    ASSERT_TRUE(Done(owner.database.GetReference(path).SetRawJsonValueAsync(Record("owner", 83.47).dump()))
                    .IsCompletedSuccessfully());

    struct Case {
        const char* what;
        std::string path;
        Json value;
    };
    // Each case breaks a single rule. The first two write under the owner's id. The other three
    // use the intruder's own id, so ownership is not what refuses them, only the value's form or
    // the unnamed tree.
    std::vector<Case> cases = {
        {"another player's record", path, Record("intruder", 1)},
        {"another player's statistic", "users/" + owner.uid + "/kills", Json(99)},
        {"a time that is no number", "userssolitare/" + intruder.uid,
         Json{
             {"kullaniciid", "g"}, {"kullaniciadi", "i"}, {"kullanicifoto", ""}, {"kullanicizaman", "fast"}}},
        {"a record with a member too many", "userssolitare/" + intruder.uid,
         [] {
             // Starts from a valid record, so the added member is the only thing wrong with it.
             Json record = Record("intruder", 5);
             record["admin"] = true;
             return record;
         }()},
        {"a tree the rules do not name", "elsewhere/" + intruder.uid, Json(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Task<void> refused = Done(intruder.database.GetReference(c.path).SetValueAsync(c.value));
        ASSERT_TRUE(refused.IsFaulted());
        EXPECT_EQ(FirstCauseCode(refused), static_cast<int>(DatabaseErrorCode::PermissionDenied));
        EXPECT_NE(refused.Exception()->ToString().find("permission denied"), std::string::npos);
    }
    // The owner's record must be as it was written, though its members may come back in another
    // order.
    EXPECT_TRUE(Same(Stored(owner, path), Record("owner", 83.47)));
    // The intruder's malformed records were sent to a path of their own; nothing of them may have
    // been stored.
    EXPECT_EQ(Stored(owner, "userssolitare/" + intruder.uid), Json());

    // Without an index for the order the server refuses the query, and says why.
    Task<DataSnapshot> unindexed =
        Done(owner.database.GetReference("userssolitare").OrderByChild("kullaniciadi").GetValueAsync());
    // A missing index is reported as a failed operation, not as a denied permission. The first
    // test orders by kullanicizaman, which succeeds.
    EXPECT_EQ(FirstCauseCode(unindexed), static_cast<int>(DatabaseErrorCode::OperationFailed));
    EXPECT_NE(unindexed.Exception()->ToString().find("no index"), std::string::npos);
}

TEST_F(RestDatabaseTest, AnExpiredOrRefusedTokenIsRenewedWithoutTheCallerNoticing) {
    FaultProxy proxy(SharedServers().databaseHost);
    // Only database requests pass through the proxy; signing in and renewing tokens go straight to
    // the emulator and are not counted.
    HostedConfig proxied = LocalConfig(proxy.Host());
    Player player(rig, proxied, "expiring");
    std::string path = "users/" + player.uid + "/xp";

    // Two hours exceed the token's one, so the client has to renew it before it sends the write.
    player.now += std::chrono::hours(2);  // the token has expired by the clock
    ASSERT_TRUE(Done(player.database.GetReference(path).SetValueAsync(Json(12))).IsCompletedSuccessfully());

    // The refusal applies to one request without delay, so the second attempt reaches the real
    // bridge.
    proxy.Inject({401, R"({"error": "Auth token is expired"})", "application/json", {}, 1});
    // Taken after the write, so that the difference counts the requests of the read alone.
    int before = proxy.Requests();
    Task<DataSnapshot> read = Done(player.database.GetReference(path).GetValueAsync());
    ASSERT_TRUE(read.IsCompletedSuccessfully()) << read.Exception()->ToString();
    EXPECT_EQ(read.Result().Value(), 12);
    EXPECT_EQ(proxy.Requests() - before, 2);  // refused once, then sent again with a fresh token
}

TEST_F(RestDatabaseTest, MalformedRepliesAndAnAbsentServerAreClearFailures) {
    FaultProxy proxy(SharedServers().databaseHost);
    HostedConfig proxied = LocalConfig(proxy.Host());
    Player player(rig, proxied, "faults");
    struct Case {
        const char* what;
        FaultProxy::Fault fault;
        DatabaseErrorCode expected;
        const char* says;
    };
    // Three of the cases share an error code, so `says` also checks that the message names the
    // actual cause. The last body is 10 MiB of digits between brackets: it is refused for its
    // size, as a network error, and not for its content.
    std::vector<Case> cases = {
        {"an HTML page",
         {200, "<html><body>Welcome</body></html>", "text/html"},
         DatabaseErrorCode::OperationFailed,
         "not JSON"},
        {"truncated JSON",
         {200, R"({"a": {"kullanicizaman": 8)"},
         DatabaseErrorCode::OperationFailed,
         "not JSON"},
        {"a server error",
         {503, R"({"error": "Service unavailable"})"},
         DatabaseErrorCode::OperationFailed,
         "HTTP 503"},
        {"a body above the cap",
         {200, "[" + std::string(10 * 1024 * 1024, '1') + "]"},
         DatabaseErrorCode::NetworkError,
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        proxy.Inject(c.fault);
        Task<DataSnapshot> failed = Done(player.database.GetReference("userssolitare").GetValueAsync());
        ASSERT_TRUE(failed.IsFaulted());
        EXPECT_EQ(FirstCauseCode(failed), static_cast<int>(c.expected)) << failed.Exception()->ToString();
        EXPECT_NE(failed.Exception()->ToString().find(c.says), std::string::npos)
            << failed.Exception()->ToString();
    }
    // Nothing below uses the proxy; the last client gets an address of its own.
    proxy.Clear();

    // The player's authentication is reused and still reaches its emulator, so the database is the
    // only part that cannot be reached.
    RestDatabase offline(rig.dispatcher, rig.transport, player.auth,
                         LocalConfig("127.0.0.1:" + std::to_string(FreePort())));
    Task<void> unsent = Done(offline.GetReference("users/" + player.uid + "/xp").SetValueAsync(Json(1)));
    EXPECT_EQ(FirstCauseCode(unsent), static_cast<int>(DatabaseErrorCode::NetworkError));
    EXPECT_NE(unsent.Exception()->ToString().find("could not be reached"), std::string::npos);
}

}  // namespace
}  // namespace services::testing
