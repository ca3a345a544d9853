#include "platform/engine/Prefs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Log.h"
#include "support/TempDir.h"

using namespace engine;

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
        EXPECT_EQ(entry.path().filename(), "prefs.json") << "no temporary file is left behind";
}

TEST(Prefs, ACorruptFileIsLoggedKeptAsideAndGivesDefaults) {
    test_support::TempDir dir;
    auto file = dir.path() / "prefs.json";
    for (const char* bad : {"{not json", "{\"int\": {\"a\": \"text\"}, \"float\": {}}", ""}) {
        std::ofstream(file) << bad;
        Log log;
        Prefs prefs(log, file);
        EXPECT_EQ(prefs.GetInt("a", 3), 3) << bad;
        ASSERT_EQ(log.Entries().size(), 1u) << bad;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_NE(log.Entries()[0].text.find("unreadable"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.json.corrupt")) << "the bad file is not lost";
        prefs.SetInt("a", 4);
        prefs.Save();
        Log log2;
        EXPECT_EQ(Prefs(log2, file).GetInt("a"), 4);
    }
}
