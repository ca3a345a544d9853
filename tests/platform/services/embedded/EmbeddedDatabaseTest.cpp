/*
 * Writes, reads and queries an EmbeddedDatabase kept in a temporary directory, and checks values,
 * order, refusals and what a second instance finds on disk. Writes and reads return tasks; Await
 * drives the shared dispatcher until a task is done, and the fixture's helpers turn the outcome
 * into a test failure or a snapshot. A restart is played by building a new database over the same
 * directory. Where several tasks together or the moment of completion matter, Settle drains the
 * dispatcher instead.
 */
#include <gtest/gtest.h>

#include "platform/services/DatabaseErrorCode.h"
#include "platform/services/embedded/EmbeddedDatabase.h"
#include "support/ServicesTestSupport.h"

namespace services {
namespace {

using test_support::Await;
using test_support::FirstCauseCode;
using test_support::ReadFile;
using test_support::TempDir;

// Members are built in the order declared and destroyed in reverse. db takes the dispatcher, the
// directory and the log, so it has to stay below them.
class EmbeddedDatabaseTest : public ::testing::Test {
  protected:
    // Waits for the write, so a following Get sees it. A failed ASSERT leaves only this helper;
    // the calling test is marked failed but runs on.
    void Set(const std::string& path, const Json& value) {
        Task<void> task = Await(*dispatcher, db->GetReference(path).SetValueAsync(value));
        ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.Exception()->ToString();
    }
    // Throws where Set asserts, since the fatal gtest macros need a function that returns void.
    // GoogleTest reports the exception as a failure of the running test.
    DataSnapshot Get(const Query& query) {
        Task<DataSnapshot> task = query.GetValueAsync();
        Await(*dispatcher, task);
        if (!task.IsCompletedSuccessfully()) throw std::runtime_error(task.Exception()->ToString());
        return task.Result();
    }
    // Keeps the order of Children(), so comparing the result with a list checks the order as well
    // as the members.
    std::vector<std::string> Keys(const DataSnapshot& snapshot) {
        std::vector<std::string> keys;
        for (const DataSnapshot& child : snapshot.Children()) keys.push_back(child.Key());
        return keys;
    }

    TempDir dir;
    engine::Log log;
    std::shared_ptr<Dispatcher> dispatcher = std::make_shared<Dispatcher>();
    std::unique_ptr<EmbeddedDatabase> db = std::make_unique<EmbeddedDatabase>(dispatcher, dir.path(), log);
};

TEST_F(EmbeddedDatabaseTest, StoresEveryKindOfValueAndRemovesWithNull) {
    Set("users/u1/username", "Ayşe");
    Set("users/u1/xp", 12);
    Set("users/u1/ratio", 0.25);
    Set("users/u1/kills", -3);
    Set("users/u2/active", true);

    DataSnapshot user = Get(db->RootReference().Child("users").Child("u1"));
    EXPECT_TRUE(user.Exists());
    EXPECT_EQ(user.Key(), "u1");
    EXPECT_EQ(user.ChildrenCount(), 4u);
    EXPECT_EQ(user.Child("username").Value(), "Ayşe");
    EXPECT_TRUE(user.Child("xp").Value().is_number_integer()) << "whole numbers stay numbers, not texts";
    EXPECT_EQ(user.Child("xp").Value().get<int>(), 12);
    EXPECT_DOUBLE_EQ(user.Child("ratio").Value().get<double>(), 0.25);
    EXPECT_EQ(user.Child("kills").Value().get<int>(), -3);
    EXPECT_FALSE(user.Child("deaths").Exists());
    EXPECT_TRUE(Get(db->GetReference("users")).Child("u2/active").Value().get<bool>());

    Set("users/u2/active", nullptr);
    EXPECT_FALSE(Get(db->GetReference("users/u2")).Exists())
        << "an object left empty goes with its last child";
    EXPECT_EQ(Keys(Get(db->GetReference("users"))), (std::vector<std::string>{"u1"}));
    // With u1 gone, "users" is empty as well, so the removal climbs to the root, which no longer
    // exists but still prints as an empty object.
    Set("users/u1", nullptr);
    DataSnapshot root = Get(db->RootReference());
    EXPECT_FALSE(root.Exists());
    EXPECT_EQ(root.GetRawJsonValue(), "{}");
    EXPECT_FALSE(Get(db->GetReference("nowhere/at/all")).Exists());
}

TEST_F(EmbeddedDatabaseTest, RawJsonKeepsMemberOrderInStorageAndInSnapshots) {
    // Sorted by name, "kullaniciadi" would come before "kullaniciid", so a store that sorts its
    // members fails here. The text has no spaces because it is compared byte for byte with what
    // the snapshot prints.
    const std::string record =
        R"({"kullaniciid":"1093","kullaniciadi":"Zeynep","kullanicifoto":"","kullanicizaman":83.47})";
    Task<void> write = Await(*dispatcher, db->GetReference("userssolitare/abc").SetRawJsonValueAsync(record));
    ASSERT_TRUE(write.IsCompletedSuccessfully());

    DataSnapshot snapshot = Get(db->GetReference("userssolitare/abc"));
    EXPECT_EQ(snapshot.GetRawJsonValue(), record);
    EXPECT_EQ(Keys(snapshot),
              (std::vector<std::string>{"kullaniciid", "kullaniciadi", "kullanicifoto", "kullanicizaman"}));
    // The new database is built before the assignment destroys the old one, so for a moment both
    // exist over the same directory.
    db = std::make_unique<EmbeddedDatabase>(dispatcher, dir.path(), log);
    EXPECT_EQ(Get(db->RootReference()).Child("userssolitare/abc").GetRawJsonValue(), record)
        << "the next run reads the members in the order written";
}

TEST_F(EmbeddedDatabaseTest, OrderByChildFollowsTheHostedOrderAndLimitCutsAfterIt) {
    Json players = Json::parse(R"({
        "str-b": {"t": "b"}, "obj-z": {"t": {"x": 1}}, "num-2": {"t": 2}, "str-a": {"t": "a"},
        "true":  {"t": true}, "none-b": {"x": 1}, "num-1half": {"t": 1.5}, "false": {"t": false},
        "obj-a": {"t": {"y": 1}}, "none-a": {"u": 1}, "num-neg": {"t": -7}, "num-2-tie": {"t": 2},
        "10": {"t": 2}, "9": {"t": 2}, "str-A": {"t": "B"}
    })");
    Set("p", players);

    // Four children share t = 2: 9 and 10 compare as numbers and come first, then "num-2" and
    // "num-2-tie" as text. The value "B" precedes "a", since capitals sort before small letters.
    // Objects tie whatever they hold and fall back on their keys.
    DataSnapshot all = Get(db->GetReference("p").OrderByChild("t"));
    EXPECT_EQ(Keys(all), (std::vector<std::string>{"none-a", "none-b", "false", "true", "num-neg",
                                                   "num-1half", "9", "10", "num-2", "num-2-tie", "str-A",
                                                   "str-a", "str-b", "obj-a", "obj-z"}))
        << "missing, false, true, numbers (ties by key, integer keys first), strings, objects";
    EXPECT_EQ(Keys(Get(db->GetReference("p").OrderByChild("t").LimitToFirst(3))),
              (std::vector<std::string>{"none-a", "none-b", "false"}));
    // A plain read returns children in the order written, as the raw JSON test shows, but a limit
    // without an order sorts them by key first.
    EXPECT_EQ(Keys(Get(db->GetReference("p").LimitToFirst(4))),
              (std::vector<std::string>{"9", "10", "false", "none-a"}))
        << "without an order, children go by key";
    EXPECT_EQ(Get(db->GetReference("p").OrderByChild("t").LimitToFirst(0)).ChildrenCount(), 0u);
}

TEST_F(EmbeddedDatabaseTest, LeaderboardQueryReturnsTheFastestFirst) {
    for (int i = 0; i < 70; ++i) {
        // Times fall as i rises: uid0 gets 500, uid10 467.5 and uid69 275.75. The fastest 60 are
        // therefore uid69 down to uid10, the reverse of the order written, and uid0 to uid9 are
        // cut.
        Set("userssolitare/uid" + std::to_string(i),
            Json{{"kullaniciadi", "p" + std::to_string(i)}, {"kullanicizaman", 500.0 - i * 3.25}});
    }
    DataSnapshot top = Get(db->GetReference("userssolitare").OrderByChild("kullanicizaman").LimitToFirst(60));
    ASSERT_EQ(top.ChildrenCount(), 60u);
    std::vector<DataSnapshot> rows = top.Children();
    EXPECT_EQ(rows.front().Key(), "uid69");
    EXPECT_EQ(rows.back().Key(), "uid10");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_LT(rows[i - 1].Child("kullanicizaman").Value().get<double>(),
                  rows[i].Child("kullanicizaman").Value().get<double>());
    }
}

TEST_F(EmbeddedDatabaseTest, NestedOrderChildAndArraysAndNullMembers) {
    Set("s",
        Json::parse(R"({"a": {"stats": {"k": 5}}, "b": {"stats": {"k": 9}}, "c": {"stats": {"k": 1}}})"));
    EXPECT_EQ(Keys(Get(db->GetReference("s").OrderByChild("stats/k"))),
              (std::vector<std::string>{"c", "a", "b"}));
    // An array is stored as an object keyed by index. The null at index 1 stores nothing, and 30
    // keeps the key 2 rather than moving up.
    Set("list", Json::parse(R"([10, null, 30])"));
    EXPECT_EQ(Get(db->GetReference("list")).GetRawJsonValue(), R"({"0":10,"2":30})");
    Set("obj", Json::parse(R"({"keep": 1, "drop": null, "empty": {}})"));
    EXPECT_EQ(Get(db->GetReference("obj")).GetRawJsonValue(), R"({"keep":1})");
}

TEST_F(EmbeddedDatabaseTest, BadPathsKeysAndJsonFailWithoutWriting) {
    // Gives the tree some content, so the comparison at the end also notices a refused write that
    // wipes what was there.
    Set("keep", 1);
    const std::string before = Get(db->RootReference()).GetRawJsonValue();
    // Building a reference to a bad path does not throw; the error arrives through the task. The
    // causes are a dot and a dollar sign in the path, a hash sign in a member's key, text that is
    // not JSON, and bytes that are not valid UTF-8.
    std::vector<Task<void>> writes = {
        db->GetReference("a.b").SetValueAsync(1),
        db->GetReference("users/$uid").SetValueAsync(1),
        db->GetReference("x").SetValueAsync(Json{{"bad#key", 1}}),
        db->GetReference("x").SetRawJsonValueAsync("{not json"),
        db->GetReference("x").SetValueAsync(std::string("\xff\xfe")),
    };
    for (const Task<void>& write : writes) {
        Await(*dispatcher, write);
        ASSERT_TRUE(write.IsFaulted());
        EXPECT_EQ(FirstCauseCode(write), static_cast<int>(DatabaseErrorCode::InvalidData));
    }
    Task<DataSnapshot> read = Await(*dispatcher, db->GetReference("a[0]").GetValueAsync());
    EXPECT_TRUE(read.IsFaulted());
    EXPECT_NE(read.Exception()->ToString().find("a[0]"), std::string::npos);
    EXPECT_EQ(Get(db->RootReference()).GetRawJsonValue(), before);
}

TEST_F(EmbeddedDatabaseTest, LatencyKeepsTasksPendingUntilTheWorkerAndThePumpHaveRun) {
    db->SetLatency(std::chrono::milliseconds(150));
    // Written by the continuation, which runs when this thread pumps, so it needs no lock.
    bool continued = false;
    Task<void> write = db->GetReference("a").SetValueAsync(1);
    write.ContinueWithOnMainThread([&](const Task<void>&) { continued = true; });
    dispatcher->MainThread().Pump();
    EXPECT_FALSE(write.IsCompleted());
    EXPECT_TRUE(dispatcher->Busy());
    // Sleeps without pumping. The worker alone completes the task in that time, while the
    // continuation stays queued until Settle pumps the main thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(write.IsCompletedSuccessfully());
    EXPECT_FALSE(continued) << "the continuation waits for the main thread";
    ASSERT_TRUE(test_support::Settle(*dispatcher));
    EXPECT_TRUE(continued);
}

TEST_F(EmbeddedDatabaseTest, CorruptFileIsMovedAsideLoggedAndTheDatabaseStartsEmpty) {
    // Closed first, so the damaged file is in place before the next database starts and no running
    // one touches it.
    db.reset();
    const std::string garbage = "{\"users\": {\"u1\": tru";
    { std::ofstream(dir / "database.json") << garbage; }
    db = std::make_unique<EmbeddedDatabase>(dispatcher, dir.path(), log);
    EXPECT_FALSE(Get(db->RootReference()).Exists());

    std::vector<engine::LogEntry> errors;
    for (const engine::LogEntry& e : log.Entries()) {
        if (e.level == engine::LogLevel::Error) errors.push_back(e);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("database.json"), std::string::npos);
    EXPECT_NE(errors[0].text.find("moved it aside"), std::string::npos);
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        // rfind with position 0 tests for a prefix without searching the rest of the name; what
        // follows "corrupt-" is left open.
        if (entry.path().filename().string().rfind("database.json.corrupt-", 0) == 0)
            aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), garbage) << "the unreadable file is kept as it was";
    EXPECT_NE(errors[0].text.find(aside[0].string()), std::string::npos);

    Set("fresh", 1);
    EXPECT_EQ(Get(db->GetReference("fresh")).Value(), 1);
}

TEST_F(EmbeddedDatabaseTest, WriteRuleRefusalFaultsWithPermissionDeniedAndWritesNothing) {
    // The rule gets the parsed path and answers with a reason to refuse, or nullopt to allow.
    // "users/other/xp" has "other" as its second key and is refused; the size check keeps a
    // one-part path such as "users" from being indexed past its end.
    db->SetWriteRule([](const DatabasePath& path) -> std::optional<std::string> {
        if (path.Keys().size() > 1 && path.Keys()[1] == "other") return "not yours";
        return std::nullopt;
    });
    Set("users/me/xp", 1);
    Task<void> refused = Await(*dispatcher, db->GetReference("users/other/xp").SetValueAsync(2));
    ASSERT_TRUE(refused.IsFaulted());
    EXPECT_EQ(FirstCauseCode(refused), static_cast<int>(DatabaseErrorCode::PermissionDenied));
    EXPECT_EQ(refused.Exception()->inner[0].message, "not yours");
    EXPECT_FALSE(Get(db->GetReference("users/other")).Exists());
}

TEST_F(EmbeddedDatabaseTest, WritesApplyInTheOrderIssuedAndSurviveAReopen) {
    // None of the three is awaited, so the order has to come from the database. Were the removal
    // of u/a to run before the first write, "a" would be left in the result.
    std::vector<Task<void>> writes;
    writes.push_back(db->GetReference("u").SetRawJsonValueAsync(R"({"a": 1, "b": 2})"));
    writes.push_back(db->GetReference("u/a").SetValueAsync(nullptr));
    writes.push_back(db->GetReference("u/c").SetValueAsync("3"));
    ASSERT_TRUE(test_support::Settle(*dispatcher));
    db = std::make_unique<EmbeddedDatabase>(dispatcher, dir.path(), log);
    EXPECT_EQ(Get(db->GetReference("u")).GetRawJsonValue(), R"({"b":2,"c":"3"})");
}

TEST_F(EmbeddedDatabaseTest, AnOrderAskedForOnceFollowsEveryLaterWrite) {
    // Looks up db at each call, so it also works on the database built further down.
    auto fastest = [&] { return Keys(Get(db->GetReference("board").OrderByChild("t").LimitToFirst(3))); };
    Set("board", Json::parse(R"({"a": {"t": 30}, "b": {"t": 10}, "c": {"t": 20}, "d": {"t": 40}})"));
    EXPECT_EQ(fastest(), (std::vector<std::string>{"b", "c", "a"}));
    Set("board/e", Json{{"t", 5}});             // a new child
    Set("board/b/t", 50);                       // a child's value below it
    Set("board/c", nullptr);                    // a child removed
    Set("board/a", Json{{"name", "no time"}});  // a child that lost the value it is ordered by
    // Now a has no t, e has 5, d has 40 and b has 50: missing sorts first, and b falls off the
    // end.
    EXPECT_EQ(fastest(), (std::vector<std::string>{"a", "e", "d"}));
    Set("board", Json::parse(R"({"x": {"t": "text"}, "y": {"t": true}, "z": {"t": 1.5}})"));  // all anew
    EXPECT_EQ(fastest(), (std::vector<std::string>{"y", "z", "x"}));
    db = std::make_unique<EmbeddedDatabase>(dispatcher, dir.path(), log);
    // Written before anything asks the new instance for the order, so the kept order has to follow
    // this write too: true, 0, 1.5, with the text of x cut off.
    Set("board/w", Json{{"t", 0}});
    EXPECT_EQ(fastest(), (std::vector<std::string>{"y", "w", "z"})) << "the kept order survives a restart";
}

TEST_F(EmbeddedDatabaseTest, ReplacingANodeKeepsItsPlaceAndLeavesGiveWayToObjects) {
    Set("one", 1);
    Set("tree", Json{{"a", 1}, {"b", 2}});
    Set("two", 2);
    Set("tree", Json{{"c", 3}});    // replaced: keeps its place among the root's members
    Set("tree/a", 4);               // new: last among the children
    Set("one", Json{{"x", true}});  // a leaf replaced by an object stays where it was
    Set("two/deep/er", "z");        // a write below a leaf replaces it
    // "one" and "tree" keep the places of their first write, though both were replaced; "a"
    // follows "c" because it was added after the tree had been replaced.
    EXPECT_EQ(Get(db->RootReference()).GetRawJsonValue(),
              R"({"one":{"x":true},"tree":{"c":3,"a":4},"two":{"deep":{"er":"z"}}})");
    Set("tree/c", nullptr);
    Set("tree/c", 5);  // removed and written again: now the last
    EXPECT_EQ(Get(db->GetReference("tree")).GetRawJsonValue(), R"({"a":4,"c":5})");
    // The empty path is the root. The leaf 7 replaces the whole tree, and the write to "k" turns
    // the root back into an object holding just that child.
    Set("", 7);  // the root itself a leaf, and an object again
    EXPECT_EQ(Get(db->RootReference()).GetRawJsonValue(), "7");
    Set("k", 1);
    EXPECT_EQ(Get(db->RootReference()).GetRawJsonValue(), R"({"k":1})");
}

}  // namespace
}  // namespace services
