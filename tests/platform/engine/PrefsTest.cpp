#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

int CorruptCopies(const std::filesystem::path& dir) {
    int copies = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir))
        copies += entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0;
    return copies;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(Prefs, ValuesSurviveARestartAndSaveIsAtomic) {
    test_support::TempDir dir;
    auto file = dir.path() / "prefs.json";
    {
        Log log;
        Prefs prefs(log, file);
        EXPECT_EQ(prefs.GetInt("sesacik", 1), 1);
        prefs.SetInt("sesacik", 0);
        prefs.SetFloat("besttime", 83.47f);
        prefs.Save();
    }
    Log log;
    Prefs again(log, file);
    EXPECT_EQ(again.GetInt("sesacik", 1), 0);
    EXPECT_FLOAT_EQ(again.GetFloat("besttime"), 83.47f);
    EXPECT_TRUE(again.HasKey("besttime"));
    EXPECT_FALSE(again.HasKey("otomatikbitir"));
    for (auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_TRUE(entry.path().filename() == "prefs.json" || entry.path().filename() == "prefs.json.lock")
            << "no temporary file is left behind: " << entry.path();
}

TEST(Prefs, ACorruptFileIsLoggedKeptAsideAndGivesDefaults) {
    test_support::TempDir dir;
    auto file = dir.path() / "prefs.json";
    int copies = 0;
    for (const char* bad :
         {"{not json", "{\"int\": {\"a\": \"text\"}, \"float\": {}}", "",
          "{\"int\": {\"a\": 1}, \"float\": {\"besttime\": 1e300}}", "[1]", "{\"int\": {\"a\": 3000000000}}",
          "{\"int\": {\"a\": \"\xff\"}}", "{\"float\": []}"}) {
        std::ofstream(file) << bad;
        Log log;
        Prefs prefs(log, file);
        EXPECT_EQ(prefs.GetInt("a", 3), 3) << bad;
        ASSERT_EQ(log.Entries().size(), 1u) << bad;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_NE(log.Entries()[0].text.find("unreadable"), std::string::npos);
        EXPECT_EQ(CorruptCopies(dir.path()), ++copies) << "every bad file is kept, none overwritten: " << bad;
        prefs.SetInt("a", 4);
        prefs.Save();
        Log log2;
        EXPECT_EQ(Prefs(log2, file).GetInt("a"), 4);
    }
}

TEST(Prefs, TwoProcessesChangingDifferentKeysKeepBoth) {
    test_support::TempDir dir;
    auto file = dir.path() / "prefs.json";
    Log logA, logB;
    Prefs a(logA, file), b(logB, file);  // both started before either saved
    a.SetInt("sesacik", 1);
    a.Save();
    b.SetInt("otomatikbitir", 1);
    b.Save();
    b.SetFloat("besttime", 80.5f);
    b.Save();
    a.SetFloat("besttime", 90.5f);  // not saved: a reload keeps it
    a.Reload();
    EXPECT_EQ(a.GetInt("otomatikbitir"), 1) << "a reload reads what other processes stored";
    EXPECT_FLOAT_EQ(a.GetFloat("besttime"), 90.5f);
    a.SetFloat("besttime", 80.5f);
    a.Save();
    Log log;
    Prefs after(log, file);
    EXPECT_EQ(after.GetInt("sesacik"), 1);
    EXPECT_EQ(after.GetInt("otomatikbitir"), 1);
    EXPECT_FLOAT_EQ(after.GetFloat("besttime"), 80.5f);
    EXPECT_EQ(ReadAll(file).find('\n'), ReadAll(file).size() - 1) << "written compact, on one line";
}

TEST(Prefs, AValueThatCannotBeStoredIsRefusedAndTheFileStaysReadable) {
    test_support::TempDir dir;
    auto file = dir.path() / "prefs.json";
    Log log;
    Prefs prefs(log, file);
    prefs.SetFloat("besttime", 83.47f);
    prefs.SetFloat("besttime", std::numeric_limits<float>::infinity());
    prefs.SetInt("sesacik", 1);
    prefs.Save();
    EXPECT_TRUE(log.Contains("The preference besttime is not a finite number; it keeps its value"));
    Log again;
    Prefs back(again, file);
    EXPECT_FLOAT_EQ(back.GetFloat("besttime"), 83.47f);
    EXPECT_EQ(back.GetInt("sesacik"), 1);
    EXPECT_TRUE(again.Entries().empty());
}
