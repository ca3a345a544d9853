// The program on a data directory that earlier runs, other processes or the player left in a bad state.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/ReadFile.h"
#include "support/TempDir.h"

namespace {

using test_support::ReadFile;
using test_support::RunProgram;
using test_support::TempDir;

// Counts the entries whose name starts with the prefix: the search is held to position 0, and each
// match adds 1.
int Count(const std::filesystem::path& dir, const std::string& prefix) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        count += entry.path().filename().string().rfind(prefix, 0) == 0;
    return count;
}

}  // namespace

TEST(DataFiles, TemporaryFilesOfStoppedRunsGoAtStartAndPlantedLinksAreNotFollowed) {
    TempDir work;
    const auto data = work.path() / "data";
    std::filesystem::create_directories(data);
    // The links below lead to this file, so a write that followed one of them would change its
    // text.
    std::ofstream(work.path() / "victim") << "keep";
    for (const char* name : {"database.json.tmp", "prefs.json.tmp", "google_accounts.json.tmp"})
        std::filesystem::create_symlink(work.path() / "victim", data / name);
    std::ofstream(data / "prefs.json.tmp.1999999999") << "left by a killed run";

    // The script writes to both stores, the database through "db set" and the preferences through
    // the button, so both saves meet the planted names.
    auto run = RunProgram(work.path(), "--headless --seed 7 --scene 1",
                          "db set a/b 1\nbutton SesEfekti\ndb get a/b\n");
    ASSERT_EQ(run.status, 0) << ReadFile(work.path() / "stderr.txt");
    EXPECT_EQ(ReadFile(work.path() / "victim"), "keep");
    // The prefixes end in a dot, so they skip the two data files themselves but do match their
    // lock files. Those may stay and are taken off again: with one lock each the sum is 1 + 1 - 1
    // - 1 = 0.
    EXPECT_EQ(Count(data, "database.json.") + Count(data, "prefs.json.") - Count(data, "database.json.lock") -
                  Count(data, "prefs.json.lock"),
              0)
        << "no temporary file is left";
    // Had a planted link been moved into place as the saved file, the database would now be a
    // link.
    EXPECT_FALSE(std::filesystem::is_symlink(data / "database.json"));
    EXPECT_EQ(ReadFile(data / "prefs.json"), "{\"int\":{\"sesacik\":1},\"float\":{}}\n") << "compact";
}

TEST(DataFiles, APreferencesFileOfTheWrongShapeIsKeptAsideEachTimeAndSaidOnStandardError) {
    TempDir work;
    const auto data = work.path() / "data";
    std::filesystem::create_directories(data);
    // Both texts are valid JSON with a wrong value: 1e300 is beyond the range of a float, and null
    // stands where a number belongs.
    const std::string bad[] = {"{\"int\":{\"sesacik\":1},\"float\":{\"besttime\":1e300}}",
                               "{\"int\":{\"sesacik\":null},\"float\":{}}"};
    for (int i = 0; i < 2; ++i) {
        std::ofstream(data / "prefs.json") << bad[i];
        auto run = RunProgram(work.path(), "--headless --seed 7 --scene 1", "dump\nbutton OtomatikBitir\n");
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.dumps.size(), 1u);
        // The first file's sesacik of 1 is fine in itself, yet it is not used: one bad value puts
        // the whole file aside.
        EXPECT_EQ(run.dumps[0]["prefs"]["sesacik"], nullptr) << "defaults";
        // In the second round both copies must be there, so a new copy may not take the name of
        // the earlier one.
        EXPECT_EQ(Count(data, "prefs.json.corrupt-"), i + 1) << "the earlier copy is kept";
        EXPECT_NE(ReadFile(work.path() / "stderr.txt")
                      .find("[error] Preferences file " + (data / "prefs.json").string() + " is unreadable"),
                  std::string::npos);
        // The button press saved a fresh file with its own key alone, so nothing from the bad file
        // was carried over.
        EXPECT_EQ(ReadFile(data / "prefs.json"), "{\"int\":{\"otomatikbitir\":1},\"float\":{}}\n");
    }
}
