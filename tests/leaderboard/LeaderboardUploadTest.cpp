/*
 * Exercises the upload of a finished game's time to the player's leaderboard record.
 * OyunSonuDatabaseUpdate logs "V", reads the stored time of a Google player and writes a whole new
 * record when there is no usable time or the new one is lower. The read and the write end later,
 * so the tests call Settle before they look at the log or the database. Each test works in a
 * temporary directory of its own, so no record carries over.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "leaderboard/SigninSampleScript.h"
#include "support/SigninEngine.h"
#include "support/StoredTree.h"
#include "support/TempDir.h"

namespace {

using services::Json;
using test_support::SigninEngine;
using test_support::TempDir;

// The quotes and the backslash in the name have to be escaped in the stored JSON, which makes a
// faulty round trip visible.
const services::GoogleProfile kAda{"g-ada", "Ada \"the\" \\Count", "ada@example.com",
                                   "http://127.0.0.1:9/ada.png"};

// The record's key is assigned at sign-in, so this is of use only after SignInWithGoogle.
std::string Key(SigninEngine& run) { return run.signin()->kullaniciID; }

// The name differs from kAda's, so a rewritten record can be told from one left alone. The time is
// a Json value because some cases store text or a number too large for a float.
Json Record(const Json& time) {
    return Json{{"kullaniciid", "g-ada"},
                {"kullaniciadi", "Old name"},
                {"kullanicifoto", ""},
                {"kullanicizaman", time}};
}

TEST(LeaderboardUploadTest, TheTimeIsWrittenOnlyWhenItBeatsTheStoredOne) {
    struct Case {
        const char* what;
        std::optional<Json> stored;  // the stored time; none: no record
        float time;
        const char* line;
        float expected;  // the stored time afterwards
    };
    // A lower time is better, and an equal one is not written. A stored 0, text or 1e300, which no
    // float can hold, counts as no time at all, so even a 95 replaces it.
    const Case cases[] = {
        {"no record", std::nullopt, 83.47f, "writenewuser cunku zamanfloatnull", 83.47f},
        {"better", Json(90.5f), 83.47f, "writenewuser", 83.47f},
        {"worse", Json(83.47f), 90.5f, "why", 83.47f},
        {"equal", Json(83.47f), 83.47f, "why", 83.47f},
        {"0 stored", Json(0), 95, "writenewuser cunku zamanfloatnull", 95},
        {"a stored time that is no float", Json(1e300), 95, "writenewuser cunku zamanfloatnull", 95},
        {"a stored time that is text", Json("fast"), 95, "writenewuser cunku zamanfloatnull", 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SigninEngine run(dir.path());
        run.SignInWithGoogle(kAda);
        const std::string path = std::string("userssolitare/") + Key(run);
        // Stored after the sign-in, since the path needs the key that the sign-in assigns.
        if (c.stored) run.Store(path, Record(*c.stored));
        run.signin()->OyunSonuDatabaseUpdate(c.time);
        run.Settle();
        EXPECT_TRUE(run.Logged("V"));
        EXPECT_TRUE(run.Logged(c.line));
        const Json record = run.Stored(path);
        EXPECT_EQ(record["kullanicizaman"].get<float>(), c.expected);
        const bool written = std::string(c.line) != "why";
        // A write replaces the whole record, so the player's current name comes along with the
        // time; a worse or equal time leaves even an outdated name alone.
        EXPECT_EQ(record["kullaniciadi"], written ? kAda.name : "Old name") << "refreshed by a write only";
    }
}

// The engine lives in an inner scope, so it is gone before the stored tree is read straight from
// the directory.
TEST(LeaderboardUploadTest, TheRecordIsKeyedByTheServiceIdAndHoldsItsFourMembersInOrder) {
    TempDir dir;
    {
        SigninEngine run(dir.path());
        run.SignInWithGoogle(kAda);
        run.signin()->OyunSonuDatabaseUpdate(83.47f);
        run.Settle();
    }
    const Json tree = test_support::StoredTree(dir.path());
    ASSERT_TRUE(tree.contains("userssolitare")) << tree.dump();
    const Json& records = tree["userssolitare"];
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records.begin().key(), kAda.id) << "the key is the authentication service's id";
    const Json& record = records.begin().value();
    std::vector<std::string> members;
    // The members are listed in iteration order, since comparing two objects by key alone would
    // not show a changed order.
    for (auto it = record.begin(); it != record.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members,
              (std::vector<std::string>{"kullaniciid", "kullaniciadi", "kullanicifoto", "kullanicizaman"}));
    EXPECT_EQ(record["kullaniciid"], kAda.id);
    EXPECT_EQ(record["kullaniciadi"], kAda.name) << "quotes and backslashes survive";
    EXPECT_EQ(record["kullanicifoto"], kAda.pictureUrl);
    EXPECT_EQ(record["kullanicizaman"].get<float>(), 83.47f);
}

// Both kinds of player are signed in to the authentication service, but neither has Google account
// data, and that is what the upload depends on.
TEST(LeaderboardUploadTest, PlayersWithoutAGoogleSignInUploadNothing) {
    const Json otherPlayer = Record(Json(42));
    for (const bool email : {false, true}) {
        SCOPED_TRACE(email ? "e-mail login" : "anonymous");
        TempDir dir;
        SigninEngine run(dir.path());
        run.Settle();
        // Another player's record is put in first, so the final comparison shows both that nothing
        // was added and that nothing was overwritten.
        run.Store("userssolitare/someone", otherPlayer);
        if (email) {
            // The account screen's login: the same authentication service, no account field filled.
            auto created = run.services().DefaultAuth().CreateUserWithEmailAndPasswordAsync("eve@example.com",
                                                                                            "a long secret");
            run.Settle();
            ASSERT_TRUE(created.IsCompletedSuccessfully());
        } else {
            run.Press("AnonymousSignIn");
            run.Settle();
        }
        // Without this check the test could pass just because the login itself had failed.
        ASSERT_TRUE(run.services().DefaultAuth().CurrentUser());
        // Signing in writes to the log too; once it is cleared, the lone "V" shows that the upload
        // stopped before it read or wrote anything.
        run.engine().log().Clear();
        run.signin()->OyunSonuDatabaseUpdate(10);
        run.Settle();
        const auto entries = run.engine().log().Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].text, "V");
        EXPECT_EQ(entries[0].level, engine::LogLevel::Error);
        EXPECT_EQ(run.Stored("userssolitare"), (Json{{"someone", otherPlayer}}));
    }
}

TEST(LeaderboardUploadTest, AReadThatEndsAfterTheAccountWasClosedWritesNothing) {
    TempDir dir;
    SigninEngine run(dir.path());
    run.SignInWithGoogle(kAda);
    const std::string path = "userssolitare/" + Key(run);
    // The delay is set only after the sign-in and keeps the read of the stored time under way
    // while the account is closed in the next step.
    run.services().SetLatency(std::chrono::milliseconds(50));
    run.signin()->OyunSonuDatabaseUpdate(60);
    run.Press("HesabiKapat");
    run.Settle();
    EXPECT_EQ(run.scene().buildIndex(), 0);
    // This line comes from the step that follows the read when no time is stored; its absence
    // shows that the step did not go on to write.
    EXPECT_FALSE(run.Logged("writenewuser cunku zamanfloatnull"));
    EXPECT_EQ(run.Stored(path), Json());
}

TEST(LeaderboardUploadTest, GetvalueLogsTheStoredTime) {
    TempDir dir;
    SigninEngine run(dir.path());
    run.SignInWithGoogle(kAda);
    // 71.25 is exact in binary, so its text is the same whether it passes through a float or a
    // double.
    run.Store("userssolitare/" + Key(run), Record(Json(71.25)));
    run.signin()->getvalue();
    run.Settle();
    EXPECT_TRUE(run.Logged("71.25"));
}

// The disk is full for this process while an upload runs (no file may grow): the read of the stored
// time works, the write fails, and the failure is shown and logged; nothing is left behind.
TEST(LeaderboardUploadTest, AWriteThatTheDiskRefusesIsShownInTheStatusListAndLogged) {
    TempDir dir;
    SigninEngine run(dir.path());
    run.SignInWithGoogle(kAda);
    const std::string path = std::string("userssolitare/") + Key(run);
    ASSERT_TRUE(run.Stored(path).is_null());  // the database's file is open, as it is after any read
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit goes to 0. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    rlimit full = saved;
    full.rlim_cur = 0;
    auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    run.signin()->OyunSonuDatabaseUpdate(83.47f);
    run.Settle();
    // The time kept for the next try is written off the frame: that write too meets the full disk.
    run.engine().files().Flush();
    // The limit holds for the whole process, so it is lifted before the checks, any of which may
    // leave the test early.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(run.Logged("writenewuser cunku zamanfloatnull")) << "the read worked";
    const auto& messages = run.signin()->messages;
    // The failure, then the line saying the time is kept for the next try.
    const auto failure = std::find_if(messages.begin(), messages.end(), [](const std::string& m) {
        // rfind with position 0 can match only at the start, so this tests for a prefix; the
        // reason that follows it is left open.
        return m.rfind("The leaderboard time was not stored: ", 0) == 0;
    });
    // The log search below dereferences this iterator, so the test must stop here if no such
    // message was found.
    ASSERT_NE(failure, messages.end());
    EXPECT_EQ(messages.back().rfind("Offline: the best time 01:23:470 is kept", 0), 0u) << messages.back();
    bool logged = false;
    for (const auto& e : run.engine().log().Entries())
        logged = logged || (e.level == engine::LogLevel::Error && e.text == *failure);
    EXPECT_TRUE(logged);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("tmp"), std::string::npos) << entry.path();
    EXPECT_TRUE(run.Stored(path).is_null()) << "nothing half written";
    // The same session uploads the same time again, so the failed write must not have left it
    // unable to store.
    run.signin()->OyunSonuDatabaseUpdate(83.47f);
    run.Settle();
    EXPECT_EQ(run.Stored(path)["kullanicizaman"].get<float>(), 83.47f) << "the next upload stores it";
}

}  // namespace
