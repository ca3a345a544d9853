/*
 * Plays the web page's part for AdPlacementProvider. PageGame builds the scene's ad objects over
 * the provider and gives it a RecordedApi, which notes each request and answers nothing by itself.
 * A test then sends the page's answers through Answer and runs a frame, since the provider raises
 * its events with the frame and not inside the call. The outcome is read from the AdManager's log
 * lines, its loaded and retry state, the time scale and the recorded requests.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "platform/services/ads/placement/AdPlacementProvider.h"
#include "scenes/AdsObjects.h"
#include "support/TestEngine.h"

using engine::LogLevel;
using services::AdBreakStatus;
using services::AdBreakType;
using services::AdPlacementReply;
using Kind = services::AdPlacementReply::Kind;
using test_support::TestEngine;

namespace {
// These texts are compared in full with what the ad handlers log, so a change of wording there
// must be made here too.
constexpr const char* kNotReady = "Interstitial is not ready yet";
constexpr const char* kOpened = "HandleInterstitialOpened event received";
constexpr const char* kClosed = "HandleInterstitialClosed event received";
constexpr const char* kLoaded = "HandleInterstitialLoaded event received";
const std::string kFailed = "HandleInterstitialFailedToLoad event received with message: ";

// The page's API as a recorder: what the provider asked, answered by hand.
struct RecordedApi : services::AdPlacementApi {
    struct Break {
        int id;
        AdBreakType type;
        std::string name;
    };
    struct Slot {
        services::BannerSlot banner;
        // Starts as true, so a slot found hidden proves that the provider asked for it to be
        // hidden.
        bool shown = true;
    };
    int configured = 0;
    std::vector<Break> breaks;
    std::map<int, Slot> banners;
    // Counted apart from the map, which forgets a banner when it is removed.
    int bannersPlaced = 0;

    void Configure() override { ++configured; }
    void Break(int id, AdBreakType type, const std::string& name) override {
        breaks.push_back({id, type, name});
    }
    void PlaceBanner(int id, const services::BannerSlot& banner) override {
        banners[id] = Slot{banner};
        ++bannersPlaced;
    }
    // Showing an id that was not placed throws and fails the test, whereas removing one is quietly
    // accepted.
    void ShowBanner(int id, bool shown) override { banners.at(id).shown = shown; }
    void RemoveBanner(int id) override { banners.erase(id); }
};

// The game scene's ad objects over the placement provider; the page answers through Answer.
struct PageGame {
    TestEngine t;
    // Borrowed: the provider owns the recorder, so this pointer is good while ads lives.
    RecordedApi* api = nullptr;
    std::unique_ptr<services::AdPlacementProvider> ads;

    explicit PageGame(services::AdPlacementSettings settings = {"1234567890", true}) {
        auto recorder = std::make_unique<RecordedApi>();
        // Taken before the move, which leaves recorded empty.
        api = recorder.get();
        ads = std::make_unique<services::AdPlacementProvider>(t.engine(), std::move(recorder), settings);
        // The size and density must be set before the scene loads, because the banner is measured
        // for the screen while its objects start.
        t.engine().screen().SetSize(1080, 2400);
        t.engine().screen().dpi = 420;
        // The builder captures this, so a PageGame must stay where it was made.
        t.engine().AddScene([this](engine::Scene& scene) { AdsObjects::Build(scene, ads.get()); });
        t.engine().LoadScene(1);
        t.Frames(1);
    }
    // The id is left at 0 for answers about the library as a whole; answers about a break or a
    // banner need the id that the provider gave it.
    void Answer(Kind kind, int id = 0, AdBreakStatus status = AdBreakStatus::Other) {
        ads->Reply(AdPlacementReply{kind, id, status});
    }
    // The library comes up and the preroll passes without an ad.
    void Ready() {
        Answer(Kind::Ready);
        // Needs a recorded preroll: with the preroll turned off in the settings, at(0) throws.
        Answer(Kind::BreakDone, api->breaks.at(0).id, AdBreakStatus::NoAdPreloaded);
        t.Frames(1);
    }
    // The player sees the ad of the last break asked for, then closes it.
    void ShowAndClose() {
        Answer(Kind::BreakStarted, api->breaks.back().id);
        // A frame between start and end lets the opened event and the pause take effect before the
        // ad is closed.
        t.Frames(1);
        Answer(Kind::BreakEnded, api->breaks.back().id);
        Answer(Kind::BreakDone, api->breaks.back().id, AdBreakStatus::Dismissed);
        t.Frames(1);
    }
    // The manager is reached through a static pointer, so keep just one PageGame alive at a time.
    AdManager& kept() { return *AdManager::MyAdmobObj; }
    int Lines(const std::string& text, LogLevel level = LogLevel::Info) {
        int n = 0;
        // Adds 1 for each entry whose text and level both match; the same text at another level is
        // not counted.
        for (const auto& e : t.engine().log().Entries()) n += e.text == text && e.level == level;
        return n;
    }
    float timeScale() { return t.engine().time().timeScale; }
};
}  // namespace

TEST(AdPlacementProvider, APrerollComesFirstAndAnInterstitialLoadsOnceTheLibraryIsReady) {
    PageGame g;
    EXPECT_EQ(g.api->configured, 1);
    ASSERT_EQ(g.api->breaks.size(), 1u);
    EXPECT_EQ(g.api->breaks[0].type, AdBreakType::Preroll);
    // The scene's first load request waits through this time and is answered when Ready comes,
    // which gives the single loaded line below.
    g.t.Seconds(5);  // a slow library: nothing is loaded meanwhile
    EXPECT_FALSE(g.kept().InterstitialLoaded());
    g.kept().ShowInterstitialForce();
    EXPECT_EQ(g.Lines(kNotReady), 1);

    g.Ready();
    EXPECT_EQ(g.Lines(kLoaded), 1);
    EXPECT_TRUE(g.kept().InterstitialLoaded());
    EXPECT_EQ(g.api->configured, 1) << "the library is configured once";
    EXPECT_EQ(g.Lines(kFailed + "noAdPreloaded"), 0) << "the preroll's outcome is no interstitial's";
}

TEST(AdPlacementProvider, AShownAdPausesTheGameAndClosingItRaisesClosedAndResumes) {
    PageGame g;
    g.Ready();
    g.kept().ShowInterstitialForce();
    // The first entry is the preroll, so an interstitial's break is found from index 1 on.
    ASSERT_EQ(g.api->breaks.size(), 2u);
    EXPECT_EQ(g.api->breaks[1].type, AdBreakType::Next) << "after a win: a break between games";
    EXPECT_EQ(g.api->breaks[1].name, g.kept().adUnitIds.interstitial);
    EXPECT_FALSE(g.kept().InterstitialLoaded()) << "a shown interstitial is used up";
    EXPECT_EQ(g.Lines(kOpened), 0) << "nothing is raised inside the call that asked";

    // A slow fill: the game runs on until the ad is actually up.
    g.t.Seconds(2);
    // The pause follows BreakStarted rather than the request, so a page that is slow to find an ad
    // does not freeze the game.
    EXPECT_EQ(g.timeScale(), 1);
    g.Answer(Kind::BreakStarted, g.api->breaks[1].id);
    g.t.Frames(1);
    EXPECT_EQ(g.Lines(kOpened), 1);
    EXPECT_EQ(g.timeScale(), 0);
    EXPECT_TRUE(g.ads->Covered());

    g.Answer(Kind::BreakEnded, g.api->breaks[1].id);
    g.Answer(Kind::BreakDone, g.api->breaks[1].id, AdBreakStatus::Dismissed);
    g.t.Frames(1);
    EXPECT_EQ(g.Lines(kClosed), 1);
    EXPECT_EQ(g.timeScale(), 1);

    // The cadence is the manager's: the next ask finds none and requests one 50 seconds later.
    g.kept().ShowInterstitialForce();
    EXPECT_EQ(g.Lines(kNotReady), 1);
    g.t.Seconds(50.1);
    // The first loaded line came from Ready; the second comes from the request made 50 seconds
    // after the failed ask.
    EXPECT_EQ(g.Lines(kLoaded), 2);
}

TEST(AdPlacementProvider, ABreakThatShowsNoAdIsAFailedLoadWithTheApisReasonAndIsRetried) {
    for (AdBreakStatus status : {AdBreakStatus::NoAdPreloaded, AdBreakStatus::FrequencyCapped,
                                 AdBreakStatus::Timeout, AdBreakStatus::Error, AdBreakStatus::Other}) {
        std::string name(services::AdBreakStatusName(status));
        SCOPED_TRACE(name);
        // A fresh game for each status, so the counts of log lines start at zero.
        PageGame g;
        g.Ready();
        g.kept().ShowInterstitialForce();
        g.Answer(Kind::BreakDone, g.api->breaks.back().id, status);
        g.t.Frames(1);
        EXPECT_EQ(g.Lines(kFailed + name), 1);
        EXPECT_EQ(g.Lines(kOpened) + g.Lines(kClosed), 0);
        // The retry is already scheduled on the manager, and 50.1 seconds is just enough to see it
        // run.
        EXPECT_TRUE(g.kept().IsInvoking("RequestInterstitial"));
        EXPECT_EQ(g.timeScale(), 1);
        g.t.Seconds(50.1);
        EXPECT_TRUE(g.kept().InterstitialLoaded());
    }
}

TEST(AdPlacementProvider, ANewGameAsksForAStartBreakAndAnotherAskWaitsForTheBreakUnderWay) {
    PageGame g;
    g.Ready();
    // Four calls bring one break in addition to the preroll.
    for (int i = 0; i < 4; ++i) g.kept().GecisReklamiCikarma();
    ASSERT_EQ(g.api->breaks.size(), 2u);
    EXPECT_EQ(g.api->breaks[1].type, AdBreakType::Start);

    g.ShowAndClose();
    g.kept().myshowinter();
    g.t.Frames(1);
    ASSERT_TRUE(g.kept().InterstitialLoaded());
    g.kept().ShowInterstitialForce();
    // The break just asked for has had no answer yet, so it is still under way when the new
    // interstitial loads.
    g.kept().myshowinter();  // a new interstitial while the break is under way
    g.t.Frames(1);
    ASSERT_TRUE(g.kept().InterstitialLoaded());
    g.kept().ShowInterstitialForce();
    // The three are the preroll, the start break and the one still open; the last ask is logged as
    // a warning and does not reach the page.
    EXPECT_EQ(g.api->breaks.size(), 3u) << "one break at a time";
    EXPECT_EQ(g.Lines("Ads: another ad break is under way", LogLevel::Warning), 1);
}

TEST(AdPlacementProvider, ALibraryThatNeverLoadsFailsEveryLoadAndTheGameGoesOn) {
    PageGame g;
    g.Answer(Kind::LibraryFailed);
    g.t.Frames(1);
    EXPECT_EQ(g.Lines("Ads: the ad placement library did not load; no ad is shown", LogLevel::Warning), 1);
    EXPECT_EQ(g.Lines(kFailed + "The ad placement library did not load."), 1);
    EXPECT_TRUE(g.kept().IsInvoking("RequestInterstitial"));
    g.t.Seconds(50.1);
    // The page says nothing more after its first answer: the provider remembers the failure and
    // fails the later load by itself.
    EXPECT_EQ(g.Lines(kFailed + "The ad placement library did not load."), 2) << "retried by the manager";
    EXPECT_EQ(g.timeScale(), 1);
}

TEST(AdPlacementProvider, TheBannerSlotShowsWhenFilledAfterTheAdAreaAndReportsNoFill) {
    {
        PageGame g;
        ASSERT_EQ(g.api->banners.size(), 1u);
        const RecordedApi::Slot& slot = g.api->banners.begin()->second;
        EXPECT_EQ(slot.banner.slot, "1234567890");
        // 2400 px at 420 dpi is about 914 dp. The 90 dp banner is 90 * 420 / 160 = 236.25 px, cut
        // to 236.
        EXPECT_EQ(slot.banner.height, 236) << "2400 px at 420 dpi is a tall phone: the 90 dp banner";
        EXPECT_EQ(slot.banner.screenWidth, 1080);
        EXPECT_EQ(slot.banner.screenHeight, 2400);
        g.Answer(Kind::BannerFilled, g.api->banners.begin()->first);
        g.t.Frames(1);
        EXPECT_EQ(g.Lines("HandleAdLoaded event received"), 1);
        // Filling and showing are separate: the load is reported at once, while the slot stays
        // hidden until the ad area's own delay has passed.
        EXPECT_FALSE(g.api->banners.begin()->second.shown) << "hidden until the ad area has been up a while";
        g.t.Seconds(2.6);
        EXPECT_TRUE(g.api->banners.begin()->second.shown);
    }
    {
        PageGame g;
        g.Answer(Kind::BannerUnfilled, g.api->banners.begin()->first);
        g.t.Frames(1);
        EXPECT_EQ(g.Lines("HandleFailedToReceiveAd event received with message: No fill."), 1);
    }
    PageGame g({"", false});
    // The page is given no answer to send: the provider fails this load itself and places nothing.
    g.t.Frames(1);
    EXPECT_EQ(g.api->bannersPlaced, 0);
    EXPECT_TRUE(g.api->breaks.empty()) << "no preroll when the page asks for none";
    EXPECT_EQ(g.Lines("HandleFailedToReceiveAd event received with message: Invalid request: the page names "
                      "no banner slot."),
              1);
}

TEST(AdPlacementProvider, AnswersForAnAdThatIsGoneAreDropped) {
    auto g = std::make_unique<PageGame>();
    g->Ready();
    g->kept().ShowInterstitialForce();
    // Kept because the answers below must carry the id of the old break after its interstitial has
    // been replaced.
    const int breakId = g->api->breaks.back().id;
    g->kept().myshowinter();  // replaces the interstitial that is on the screen
    g->Answer(Kind::BreakStarted, breakId);
    // Even an answer that reports a viewed ad raises no event once the interstitial that asked for
    // it is gone.
    g->Answer(Kind::BreakDone, breakId, AdBreakStatus::Viewed);
    g->t.Frames(1);
    EXPECT_EQ(g->Lines(kOpened) + g->Lines(kClosed), 0);
    EXPECT_EQ(g->timeScale(), 1) << "the cover went with its break";
}
