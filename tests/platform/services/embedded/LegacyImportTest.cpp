// The JSON files of older versions are taken into the data file once, with what they hold intact.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/embedded/EmbeddedAuth.h"
#include "platform/services/embedded/EmbeddedServices.h"
#include "support/ServicesTestSupport.h"

namespace services {
namespace {

using test_support::ReadFile;
using test_support::TempDir;

constexpr const char* kPassword = "Correct-Horse-42";

// SetUp writes the three old files and nothing that reads them, so the import first runs when a
// test builds a service on the directory.
class LegacyImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The members are out of alphabetical order (z-uid before a-uid, users before settings),
        // so file order and key order differ here. The times differ from file order too: the
        // second player, with 61.25, is the faster one.
        Json database = Json::parse(R"({
            "userssolitare": {"z-uid": {"kullaniciid": "g-z", "kullaniciadi": "Zed", "kullanicifoto": "",
                                        "kullanicizaman": 90.5},
                              "a-uid": {"kullaniciid": "g-a", "kullaniciadi": "Ann", "kullanicifoto": "",
                                        "kullanicizaman": 61.25}},
            "users": {"mel-uid": {"username": "Mel", "xp": 3}},
            "settings": 7})");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file. ReadFile below depends on that, as it does for the other two files.
        std::ofstream(dir / "database.json") << database.dump(2);
        // One account has a password and three failed sign-ins behind it; the other is anonymous,
        // has neither email nor hash, and is the remembered one.
        Json accounts = {
            {"accounts",
             {{"mel-uid",
               {{"displayName", "Mel"},
                {"email", "mel@example.com"},
                {"anonymous", false},
                {"passwordHash", PasswordHasher(PasswordHasher::Cost::Minimum()).Hash(kPassword)},
                {"failedSignIns", 3}}},
              {"anon-uid", {{"displayName", ""}, {"anonymous", true}}}}},
            {"current", "anon-uid"}};
        std::ofstream(dir / "accounts.json") << accounts.dump(2);
        Json google = {
            {"profiles",
             {{{"id", "111"}, {"name", "Deniz"}, {"email", "deniz@localhost"}, {"picture", ""}},
              {{"id", "222"}, {"name", "Ece"}, {"email", "ece@example.com"}, {"picture", "p.png"}}}},
            {"last", "222"}};
        std::ofstream(dir / "google_accounts.json") << google.dump(2);
        // The exact bytes are kept, indentation included, in the same order as the files array of
        // the first test, which compares them by index.
        originals = {ReadFile(dir / "database.json"), ReadFile(dir / "accounts.json"),
                     ReadFile(dir / "google_accounts.json")};
    }
    // Hashing at the minimum cost keeps the tests quick, and it is the cost SetUp used for Mel's
    // stored hash.
    std::unique_ptr<EmbeddedAuth> MakeAuth() {
        EmbeddedAuth::Options options;
        options.hashCost = PasswordHasher::Cost::Minimum();
        return std::make_unique<EmbeddedAuth>(dispatcher, dir.path(), log, key, options);
    }
    // A failed read is recorded as a test failure but does not end the test. The string "failed"
    // stands in for the value then, because Result() is only asked of a completed task.
    Json Read(const Query& query) {
        Task<DataSnapshot> read = test_support::Await(*dispatcher, query.GetValueAsync());
        EXPECT_TRUE(read.IsCompletedSuccessfully());
        return read.IsCompletedSuccessfully() ? read.Result().Value() : Json("failed");
    }

    // The order of these members matters: the key is built from the directory and the log, so both
    // must exist before it and outlive it.
    TempDir dir;
    engine::Log log;
    std::shared_ptr<Dispatcher> dispatcher = std::make_shared<Dispatcher>();
    std::shared_ptr<InstallationKey> key = std::make_shared<InstallationKey>(dir / "signin.key", log);
    std::vector<std::string> originals;
};

TEST_F(LegacyImportTest, EveryFileIsImportedWithItsOrderAndKeptAsImported) {
    {
        // The block destroys the database before the sign-in service and the profile store open
        // the same directory.
        EmbeddedDatabase db(dispatcher, dir.path(), log);
        EXPECT_EQ(Read(db.RootReference()).dump(), Json::parse(originals[0]).dump())
            << "every member, in the file's order";
        // 61.25 is less than 90.5, so a-uid comes first although z-uid leads in the file: imported
        // numbers must still sort as numbers.
        Json fastest = Read(db.GetReference("userssolitare").OrderByChild("kullanicizaman").LimitToFirst(1));
        EXPECT_EQ(fastest.begin().key(), "a-uid");
    }
    std::unique_ptr<EmbeddedAuth> auth = MakeAuth();
    ASSERT_TRUE(auth->CurrentUser());
    EXPECT_EQ(auth->CurrentUser()->UserId, "anon-uid") << "the remembered user comes along";
    // The plain password can only match if the old hash came over intact. The three failed
    // sign-ins stored with the account must not keep the right password out.
    Task<User> mel =
        test_support::Await(*dispatcher, auth->SignInWithEmailAndPasswordAsync("mel@example.com", kPassword));
    ASSERT_TRUE(mel.IsCompletedSuccessfully()) << mel.Exception()->ToString();
    EXPECT_EQ(mel.Result().UserId, "mel-uid");
    EXPECT_EQ(mel.Result().DisplayName, "Mel");

    GoogleProfileStore profiles(dir.path(), log);
    std::vector<GoogleProfile> all = profiles.Profiles();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "Deniz");
    EXPECT_EQ(all[1].pictureUrl, "p.png");
    ASSERT_TRUE(profiles.Last());
    EXPECT_EQ(profiles.Last()->id, "222");

    const char* files[] = {"database.json", "accounts.json", "google_accounts.json"};
    for (std::size_t i = 0; i < 3; ++i) {
        // Each old file must be gone under its own name and present with ".imported" added, byte
        // for byte as SetUp wrote it.
        EXPECT_FALSE(std::filesystem::exists(dir / files[i])) << files[i];
        EXPECT_EQ(ReadFile(dir / (std::string(files[i]) + ".imported")), originals[i]) << "kept as it was";
    }
    for (const engine::LogEntry& e : log.Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
}

TEST_F(LegacyImportTest, AFileIsImportedOnlyOnceEvenWhenItComesBack) {
    {
        // Opening the database imports the file with xp 3; the write then raises it to 4, so the
        // two sources can be told apart below.
        EmbeddedDatabase db(dispatcher, dir.path(), log);
        Task<void> change =
            test_support::Await(*dispatcher, db.GetReference("users/mel-uid/xp").SetValueAsync(4));
        ASSERT_TRUE(change.IsCompletedSuccessfully());
    }
    // This copy still says xp 3, so reading 3 after the second opening would mean it had been
    // imported again over newer data.
    std::ofstream(dir / "database.json") << originals[0];  // the old file put back by hand
    EmbeddedDatabase db(dispatcher, dir.path(), log);
    EXPECT_EQ(Read(db.GetReference("users/mel-uid/xp")), 4) << "what was written since stays";
    // The first import already took the name database.json.imported, so the second copy gets a
    // numbered one and the earlier copy is not overwritten.
    EXPECT_TRUE(std::filesystem::exists(dir / "database.json.imported-1"))
        << "and the file is put aside again";
}

}  // namespace
}  // namespace services
