// The program on data directories that an older version, a careless hand or a hostile one left.

#include <gtest/gtest.h>

#include <fstream>

#include "support/ProgramRun.h"
#include "support/ReadFile.h"
#include "support/TempDir.h"

namespace {

using test_support::ReadFile;
using test_support::RunProgram;
using test_support::TempDir;

// Searches from the newest dump back, since the answers to "db get" are in the same list and lack
// the members of a full dump. The pointer leads into run.dumps, so the run must outlive it; it is
// null when no dump has the member.
const nlohmann::json* LastDumpWith(const test_support::ProgramRun& run, const char* member) {
    for (auto it = run.dumps.rbegin(); it != run.dumps.rend(); ++it)
        if (it->contains(member)) return &*it;
    return nullptr;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRecords = 20000;  // everything runs many times slower there; the import stays linear
#else
constexpr int kRecords = 100000;
#endif

TEST(DataDirectoryProgram, ADatabaseOfAHundredThousandRecordsIsImportedAndTheLeaderboardShowsItsFastest) {
    TempDir work;
    std::filesystem::create_directories(work.path() / "data");
    {
        // The block closes the stream, so the whole file is written before the program starts.
        std::ofstream file(work.path() / "data" / "database.json");
        file << "{\"userssolitare\": {";
        for (int i = 0; i < kRecords; ++i) {
            // 7919 shares no factor with 100000, so each record gets a time of its own: record 0
            // gets 60 seconds, record 1 gets 60 + 79.19 = 139.19. Player 0 is therefore the single
            // fastest. The product stays within an int for 100000 records; a much larger count
            // would overflow it.
            file << (i ? "," : "") << "\"uid" << i << "\": {\"kullaniciid\": \"g-" << i
                 << "\", \"kullaniciadi\": \"Player " << i
                 << "\", \"kullanicifoto\": \"\", \"kullanicizaman\": " << 60 + (i * 7919 % 100000) / 100.0
                 << "}";
        }
        file << "}}";
    }
    // The first start imports the file (at the first database request), the next reads the leaderboard.
    const test_support::ProgramRun first =
        RunProgram(work.path(), "--headless --seed 7",
                   "settle\nbutton AnonymousSignIn\nsettle\ndb get userssolitare/uid0\n");
    EXPECT_EQ(first.status, 0);
    ASSERT_FALSE(first.dumps.empty());
    EXPECT_EQ(first.dumps.back()["value"]["kullaniciadi"], "Player 0");
    const test_support::ProgramRun run =
        RunProgram(work.path(), "--headless --seed 7", "settle\nbutton LoadLeaderboard\nsettle\ndump\n");
    EXPECT_EQ(run.status, 0);
    const std::string errors = ReadFile(work.path() / "stderr.txt");
    EXPECT_EQ(errors.find("settle:"), std::string::npos) << "every settle ended in time";
    const nlohmann::json* dump = LastDumpWith(run, "leaderboard");
    ASSERT_NE(dump, nullptr);
    const nlohmann::json& board = (*dump)["leaderboard"];
    EXPECT_TRUE(board["shown"]);
    // An ASSERT, because the lines below read row 0. The board holds 50 rows however many records
    // were imported.
    ASSERT_EQ(board["rows"].size(), 50u);
    EXPECT_EQ(board["rows"][0]["name"], "Player 0");
    EXPECT_EQ(board["rows"][0]["time"], "01:00:000");
    // The file lives on under another name, so a later start finds no database.json to import
    // again.
    EXPECT_TRUE(std::filesystem::exists(work.path() / "data" / "database.json.imported"));
    EXPECT_FALSE(std::filesystem::exists(work.path() / "data" / "database.json"));
}

TEST(DataDirectoryProgram, DbSetWithAnEndlessPathIsRefusedAndTheProgramGoesOn) {
    TempDir work;
    std::string endless;
    // Two characters a turn make a path of 1048576 characters; the second path has 10000 parts in
    // 20000 characters.
    for (int i = 0; i < 524288; ++i) endless += "a/";
    std::string long10k;
    for (int i = 0; i < 10000; ++i) long10k += "b/";
    for (const std::string& path : {endless, long10k}) {
        // The trace names the path by its length, as printing it would flood a failure message
        // with a megabyte of text.
        SCOPED_TRACE(path.size());
        const test_support::ProgramRun run =
            RunProgram(work.path(), "--headless --seed 7 --scene 1", "db set " + path + " 1\n");
        EXPECT_EQ(run.status, 2) << "refused, as a failed command is, not a crash";
        // Adds up the files directly in the data directory, to show that a refused path did not
        // leave them swollen.
        std::uintmax_t stored = 0;
        for (const auto& entry : std::filesystem::directory_iterator(work.path() / "data"))
            if (entry.is_regular_file()) stored += entry.file_size();
        EXPECT_LT(stored, 10u * 1024 * 1024);
    }
    // A third start on the same directory shows that the database still opens and takes a write
    // after both refusals.
    const test_support::ProgramRun after =
        RunProgram(work.path(), "--headless --seed 7 --scene 1", "db set keep 1\ndb get keep\n");
    EXPECT_EQ(after.status, 0);
    ASSERT_FALSE(after.dumps.empty());
    EXPECT_EQ(after.dumps.back()["value"], 1);
}

}  // namespace
