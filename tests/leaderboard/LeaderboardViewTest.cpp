/*
 * Takes the leaderboard from stored records to what the player sees in the game scene. A test
 * hands records to Start, triggers a load, lets pending work finish and compares a JSON dump of
 * the panel, and often the log, with what it expects. Loading is asynchronous, so a test that
 * wants to interfere with it must act before settling. The second fixture adds a local HTTP
 * server, so that row pictures are really downloaded and the number of sprites and bytes kept can
 * be checked.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <stb/stb_image_write.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "app/SigninDump.h"
#include "leaderboard/LeaderboardPictures.h"
#include "leaderboard/SigninSampleScript.h"
#include "scenes/LeaderboardPanel.h"
#include "support/PngBytes.h"
#include "support/SigninEngine.h"
#include "support/TempDir.h"

namespace {

using services::Json;
using test_support::SigninEngine;
using test_support::TempDir;

// The time is a Json rather than a number so that a test can store text or null in its place. The
// picture member is written even when empty, which is still a valid record; a record without the
// member is skipped.
Json Record(const std::string& name, const Json& time, const std::string& picture = "") {
    return Json{{"kullaniciid", "g-" + name},
                {"kullaniciadi", name},
                {"kullanicifoto", picture},
                {"kullanicizaman", time}};
}

// The game scene with a signed-in (anonymous) player and these records in the leaderboard tree.
class LeaderboardViewTest : public ::testing::Test {
  protected:
    // The records are in place before the sign-in opens the game scene. A null Json stores nothing
    // and leaves the tree unwritten.
    void Start(const Json& records) {
        run = std::make_unique<SigninEngine>(dir.path());
        run->Settle();
        if (!records.is_null()) run->Store("userssolitare", records);
        run->Press("AnonymousSignIn");
        run->Settle();
        ASSERT_EQ(run->scene().buildIndex(), GameScene::kBuildIndex);
    }
    // Settle waits for the query and for the picture downloads too, so the rows are in their final
    // state when this returns.
    void Load() {
        run->Press("LoadLeaderboard");
        run->Settle();
    }
    Json View() { return SigninDump::Leaderboard(run->engine()); }
    Json Rows() { return View()["rows"]; }
    // Goes through the rows from top to bottom, so comparing a column also checks the order. The
    // member must hold a string: background is a boolean, and get would throw.
    std::vector<std::string> Column(const char* member) {
        std::vector<std::string> values;
        for (const Json& row : Rows()) values.push_back(row[member].get<std::string>());
        return values;
    }
    bool LoggedContaining(const std::string& part, engine::LogLevel level) {
        for (const auto& e : run->engine().log().Entries())
            if (e.level == level && e.text.find(part) != std::string::npos) return true;
        return false;
    }

    // Declared before the engine that runs on it: members are destroyed in reverse order, so the
    // engine goes first.
    TempDir dir;
    std::unique_ptr<SigninEngine> run;
};

TEST_F(LeaderboardViewTest, ShowsTheFiftyFastestOfSeventyRecordsRankedWithAlternatingBackgrounds) {
    Json records = Json::object();
    // 71 is prime, so i * 7 % 71 gives 70 different keys whose order has nothing to do with the
    // times: i = 70 gives key64, i = 1 gives key7. P1 takes 11.5 seconds, P50 85 and P70 115, so
    // P51 to P70 must be left out.
    for (int i = 70; i >= 1; --i)
        records["key" + std::to_string(i * 7 % 71)] = Record("P" + std::to_string(i), 10 + i * 1.5);
    Start(records);
    EXPECT_FALSE(View()["shown"]);
    Load();
    EXPECT_TRUE(View()["shown"]);
    ASSERT_EQ(Rows().size(), 50u);
    const Json rows = Rows();
    for (int rank = 1; rank <= 50; ++rank) {
        const Json& row = rows[static_cast<std::size_t>(rank - 1)];
        EXPECT_EQ(row["rank"], std::to_string(rank));
        EXPECT_EQ(row["name"], "P" + std::to_string(rank)) << "fastest first";
        EXPECT_EQ(row["background"], rank % 2 == 1) << "rank " << rank;
        EXPECT_EQ(row["picture"], "template");
    }
    EXPECT_TRUE(run->Logged("1 P1 11.5 "));
    EXPECT_TRUE(run->Logged("50 P50 85 "));
}

// There is no field for hours: 3725.5 seconds are 62 minutes and 5.5 seconds, and the minutes wrap
// at 60 to give 02:05:500. Half a millisecond rounds up to 001, while 59.999 stays below the
// minute. By key the order would be Ann, Bob, Cem, Dee, so the expected order comes from the
// times.
TEST_F(LeaderboardViewTest, TimesShowMinutesSecondsAndMilliseconds) {
    Start(Json{{"a", Record("Ann", 83.47f)},
               {"b", Record("Bob", 59.999f)},
               {"c", Record("Cem", 0.0005f)},
               {"d", Record("Dee", 3725.5f)}});
    Load();
    EXPECT_EQ(Column("time"), (std::vector<std::string>{"00:00:001", "00:59:999", "01:23:470", "02:05:500"}));
    EXPECT_EQ(Column("name"), (std::vector<std::string>{"Cem", "Bob", "Ann", "Dee"}));
    EXPECT_TRUE(run->Logged("1 Cem 0.0005 "));
    EXPECT_TRUE(run->Logged("3 Ann 83.47 "));
}

TEST_F(LeaderboardViewTest, TheDebugListingLogsEveryRecordAndShowsNothing) {
    Json records = Json::object();
    for (int i = 1; i <= 60; ++i) records["k" + std::to_string(i)] = Record("P" + std::to_string(i), i);
    records["bad"] = Record("Bad", "soon");
    Start(records);
    run->signin()->getleaderboard();
    run->Settle();
    EXPECT_TRUE(run->Logged("1 P1 1"));
    EXPECT_TRUE(run->Logged("60 P60 60")) << "no limit";
    EXPECT_TRUE(LoggedContaining("Leaderboard record bad skipped", engine::LogLevel::Warning));
    EXPECT_FALSE(View()["shown"]);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(LeaderboardViewTest, AnEmptyTreeShowsTheEmptyPanel) {
    Start(Json());
    Load();
    EXPECT_TRUE(View()["shown"]);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(LeaderboardViewTest, MalformedRecordsAreSkippedAndTheOthersShown) {
    Json noName = Record("x", 5);
    noName.erase("kullaniciadi");
    Json noTime = Record("NoTime", 5);
    noTime.erase("kullanicizaman");
    // A time must be above zero and fit a float: 1e300 is a valid double, but a float ends near
    // 3.4e38. NoPicture would stand between the two good records at 25 if it were accepted. The
    // ranks 1 and 2 show that a skipped record uses up no rank.
    Start(Json{{"good1", Record("Fast", 20)},
               {"noname", noName},
               {"notime", noTime},
               {"huge", Record("Huge", 1e300)},
               {"negative", Record("Negative", -5)},
               {"zero", Record("Zero", 0)},
               {"notanumber", Record("NaN", nullptr)},
               {"text", Record("Text", "fast")},
               {"markup", Record("<b>Bold</b>", 30)},
               {"nopicture", Json{{"kullaniciadi", "NoPicture"}, {"kullanicizaman", 25}}}});
    Load();
    EXPECT_EQ(Column("name"), (std::vector<std::string>{"Fast", "<b>Bold</b>"})) << "shown as plain text";
    EXPECT_EQ(Column("rank"), (std::vector<std::string>{"1", "2"}));
    for (const char* key :
         {"noname", "notime", "huge", "negative", "zero", "notanumber", "text", "nopicture"})
        EXPECT_TRUE(LoggedContaining(std::string("Leaderboard record ") + key + " skipped",
                                     engine::LogLevel::Warning))
            << key;
}

TEST_F(LeaderboardViewTest, AFailedQueryShowsNothing) {
    Start(Json{{"a", Record("Ann", 1)}});
    sqlite3* file = nullptr;  // a record damaged in the data file: the query cannot read it
    ASSERT_EQ(sqlite3_open((dir.path() / "solitaire.db").c_str(), &file), SQLITE_OK);
    // A lone brace is not valid JSON, so reading the record back fails. The change is made past
    // the engine, through a separate connection that is closed before the load starts.
    ASSERT_EQ(sqlite3_exec(file, "UPDATE tree_children SET value = '{' WHERE tree = 'userssolitare'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(file);
    Load();
    EXPECT_TRUE(LoggedContaining("Failed to register task with ", engine::LogLevel::Warning));
    EXPECT_FALSE(View()["shown"]);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(LeaderboardViewTest, ALoadThatEndsAfterAReloadOfTheGameBuildsNothing) {
    Start(Json{{"a", Record("Ann", 83.47f)}});
    // The delay keeps the answer from arriving before the scene is replaced, so it has to be set
    // before the press that starts the query.
    run->services().SetLatency(std::chrono::milliseconds(50));
    run->Press("LoadLeaderboard");
    run->engine().LoadScene(GameScene::kBuildIndex);  // a new game while the query runs
    run->Settle();
    // The late answer has arrived by now. It belongs to the panel of the old scene and must not
    // fill the one of the new scene.
    EXPECT_FALSE(View()["shown"]);
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(run->Logged("The leaderboard's records came after its panel had gone"));
}

TEST_F(LeaderboardViewTest, TheCloseControlEmptiesAndRewindsTheListAndClosesThePanel) {
    Json records = Json::object();
    for (int i = 1; i <= 20; ++i) records["k" + std::to_string(i)] = Record("P" + std::to_string(i), i);
    Start(records);
    Load();
    engine::GameObject& list = *run->scene().Find(LeaderboardPanel::kContainerName);
    list.localPosition.y = 300;  // scrolled
    run->Press(LeaderboardPanel::kCloseName);
    run->Frames(1);
    EXPECT_FALSE(View()["shown"]);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(list.localPosition, (engine::Vec3{0, 0, 0}));
    Load();
    EXPECT_EQ(Rows().size(), 20u) << "a new load after closing shows one set of rows";
}

// Pictures served by a local HTTP server.
class LeaderboardPictureTest : public LeaderboardViewTest {
  protected:
    void SetUp() override {
        server.Get("/pic.png",
                   [](const httplib::Request&, httplib::Response& r) { r.set_content(Png(), "image/png"); });
        // Holds the answer back for up to a second, 100 waits of 10 milliseconds, but gives up
        // early once stopping is set, so that TearDown is not held up.
        server.Get("/slow.png", [this](const httplib::Request&, httplib::Response& r) {
            for (int i = 0; i < 100 && !stopping; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            r.set_content(Png(), "image/png");
        });
        // A new 512 x 512 picture at every request, as when players change their pictures.
        server.Get(R"(/changing/\d+)", [this](const httplib::Request&, httplib::Response& r) {
            // The counter becomes the colour, so two requests for one address get different bytes.
            // The cast wraps after 255 requests; the test that uses this route makes 20.
            r.set_content(Png(512, 512, static_cast<unsigned char>(++served)), "image/png");
        });
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serving = std::thread([this] { server.listen_after_bind(); });
    }
    // The order matters: the engine goes first so that no client is left, stopping releases a slow
    // answer, stop makes listen_after_bind return, and then join can finish. A std::thread
    // destroyed while still joinable would end the process.
    void TearDown() override {
        run.reset();
        stopping = true;
        server.stop();
        serving.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // A width x height picture of one colour (3 x 2 by default).
    static std::string Png(int width = 3, int height = 2, unsigned char value = 200) {
        return test_support::PngBytes(
            width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), value));
    }

    const LeaderboardPictures& Pictures() const { return SigninSampleScript::instance->Pictures(); }
    void Close() {
        run->Press(LeaderboardPanel::kCloseName);
        run->Frames(2);  // the rows go at the end of the frame, their pictures in the next
    }

    httplib::Server server;
    std::atomic<int> served{0};
    int port = 0;
    std::thread serving;
    std::atomic<bool> stopping{false};
};

TEST_F(LeaderboardPictureTest, APictureArrivesInItsRowAndAFailedOneLeavesTheTemplate) {
    const std::string refused = "ftp://127.0.0.1/p.png";
    const std::string unreachable = "http://127.0.0.1:1/p.png";
    Start(Json{{"a", Record("Ann", 1, Url("/pic.png"))},
               {"b", Record("Bob", 2, unreachable)},
               {"c", Record("Cem", 3, refused)}});
    Load();
    EXPECT_EQ(Column("picture"), (std::vector<std::string>{"3x2", "template", "template"}));
    EXPECT_EQ(Column("time"), (std::vector<std::string>{"00:01:000", "00:02:000", "00:03:000"}));
    EXPECT_TRUE(LoggedContaining("Download of " + unreachable + " failed", engine::LogLevel::Info));
    EXPECT_TRUE(
        LoggedContaining("Download of " + refused + " failed: only http and https", engine::LogLevel::Info));
    // Loading without closing appends: three loads of three records give nine rows. Three of those
    // rows show Ann's picture, yet one sprite is counted.
    Load();
    Load();
    EXPECT_EQ(Rows().size(), 9u) << "each load adds its rows";
    EXPECT_EQ(Pictures().Count(), 1u) << "the same picture reuses one sprite";
    Close();
    EXPECT_EQ(Pictures().Count(), 0u) << "closing the panel lets the pictures go";
}

TEST_F(LeaderboardPictureTest, APictureThatArrivesAfterItsRowWasRemovedIsDropped) {
    Start(Json{{"a", Record("Ann", 1, Url("/slow.png"))}});
    run->Press("LoadLeaderboard");
    // Steps single frames until the row is there instead of calling Load, whose Settle would also
    // wait for the slow picture. After 300 tries the loop gives up and the assertion below reports
    // the missing row.
    for (int i = 0; i < 300 && Rows().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        run->Frames(1);
    }
    ASSERT_EQ(Rows().size(), 1u);
    run->Press(LeaderboardPanel::kCloseName);
    run->Frames(1);  // the rows go at the end of the frame, long before the picture comes
    run->Settle();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Pictures().Count(), 0u);
}

TEST_F(LeaderboardPictureTest, ChangingPicturesAreScaledDownAndGoWhenThePanelCloses) {
    Json records = Json::object();
    for (int i = 0; i < 4; ++i)
        records["p" + std::to_string(i)] =
            Record("P" + std::to_string(i), 10 + i, Url("/changing/" + std::to_string(i)));
    Start(records);
    Load();
    EXPECT_EQ(Column("picture"), std::vector<std::string>(4, "256x256"))
        << "512 x 512 pictures kept at 256 x 256";
    // Four pictures of 256 * 256 pixels at 4 bytes each make 1,048,576 bytes; unscaled they would
    // take four times as much.
    EXPECT_EQ(Pictures().Bytes(), 4u * 256 * 256 * 4);
    Load();  // a second set of rows, every picture new
    // The addresses are those of the first load but the bytes differ, and both sets of rows are
    // still up, so nothing is shared: 4 + 4.
    EXPECT_EQ(Pictures().Count(), 8u);
    for (int open = 0; open < 3; ++open) {
        Close();
        EXPECT_EQ(Pictures().Count(), 0u) << "reopened " << open;
        EXPECT_EQ(Pictures().Bytes(), 0u);
        Load();
        EXPECT_EQ(Pictures().Count(), 4u) << "reopened " << open;
    }
}

}  // namespace
