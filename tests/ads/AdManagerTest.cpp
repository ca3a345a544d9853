/*
 * Runs AdManager in a headless engine against the offline provider and checks the ad area's
 * layout, the staged banner and the interstitial requests. Each test builds an AdsGame, which sets
 * the screen, adds the ad scene and loads it; after that, time moves as the test steps frames or
 * seconds. Many checks sit just before and just after a moment, so the steps of a test add up and
 * changing one shifts those below it. The kept manager is class-wide, so two AdsGame objects must
 * not be alive together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "platform/services/ads/embedded/LocalAdsProvider.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AdsObjects.h"
#include "support/TestEngine.h"

using engine::LogLevel;
using services::AdKind;
using services::LoadAnswer;
using test_support::TestEngine;

namespace {
// ShowInterstitial logs this text as an error and ShowInterstitialForce as information, so the
// level tells which of the two found nothing to show.
constexpr const char* kNotReady = "Interstitial is not ready yet";

// The game scene's ad objects in a headless engine with the offline provider. Scene 1 is the game;
// each LoadScene(1) is a new game.
struct AdsGame {
    TestEngine t;
    // Built from t's engine, so it must stay declared after t; it is also destroyed before it.
    services::LocalAdsProvider ads{t.engine()};

    explicit AdsGame(std::function<void(engine::Scene&)> change = {}, int height = 1920, float dpi = 420,
                     bool withProvider = true) {
        // The size and density must be set before NewGame() loads the scene, since the ad area is
        // laid out from them.
        t.engine().screen().SetSize(1080, height);
        t.engine().screen().dpi = dpi;
        // The engine keeps this function and runs it at each load of the scene, so change and
        // withProvider are captured by value; references to the constructor's parameters would
        // dangle by the second game.
        t.engine().AddScene([this, change, withProvider](engine::Scene& scene) {
            AdsObjects::Build(scene, withProvider ? &ads : nullptr);
            if (change) change(scene);
        });
        NewGame();
    }
    void NewGame() { t.engine().LoadScene(1); }
    // Dereferences the class-wide instance, so a scene with an AdManager must have been loaded.
    AdManager& kept() { return *AdManager::MyAdmobObj; }
    engine::GameObject& Object(const char* name) { return *t.scene().FindIncludingInactive(name); }
    engine::RectTransform& Layout(const char* name) {
        return *Object(name).GetComponent<engine::RectTransform>();
    }
    // Counts entries whose whole text and level both match; each comparison adds 0 or 1.
    int Lines(const std::string& text, LogLevel level) {
        int n = 0;
        for (const auto& e : t.engine().log().Entries()) n += e.text == text && e.level == level;
        return n;
    }
    int Named(const char* name) {
        int n = 0;
        t.scene().ForEachObject([&](engine::GameObject& o) { n += o.name == name; });
        return n;
    }
    // The retry is a delayed call found by its method's name, so this text must change along with
    // that name.
    bool RetryPending() { return kept().IsInvoking("RequestInterstitial"); }
    int InterstitialRequests() const { return ads.LoadsRequested(AdKind::Interstitial); }
};

// For use while a scene is still being built, when the AdsGame has no finished scene to ask.
engine::RectTransform& LayoutIn(engine::Scene& scene, const char* name) {
    return *scene.FindIncludingInactive(name)->GetComponent<engine::RectTransform>();
}
}  // namespace

TEST(AdManagerLayout, SizesTheBannerStripAndTheLineFromTheScreen) {
    struct Case {
        int height;
        float dpi;
        float stripHeight, line;
    };
    // The line is height / 228: 2280 gives 10 and 800 gives 3.5088. The strip fits 90, 50 or 32
    // units times dpi / 160, plus 7: 90 * 480 / 160 + 7 = 277, 50 * 2 + 7 = 107 and 32 * 2 + 7 =
    // 71. With a density of 0 only the 7 is left.
    const Case cases[] = {
        {2160, 480, 277, 9.4737f},  // 4.5 inches exactly: the tall banner
        {800, 320, 71, 3.5088f},    // 2.5 inches exactly: the short one
        {1280, 320, 107, 5.6140f},  // in between
        {2280, 440, 254.5f, 10},    // the screen the line's thickness is set for
        {1920, 0, 7, 8.4211f},      // no density reported: infinitely tall, yet no pixels per unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // The line's own x and width are kept; only its height and y follow the screen.
        AdsGame g(
            [](engine::Scene& s) {
                LayoutIn(s, "AdsLine").anchoredPosition = {12, 0};
                LayoutIn(s, "AdsLine").sizeDelta = {-40, 0};
            },
            c.height, c.dpi);
        EXPECT_EQ(g.Layout("MyAdsBaner").sizeDelta, (engine::Vec2{0, c.stripHeight}));
        engine::RectTransform& line = g.Layout("AdsLine");
        EXPECT_EQ(line.anchoredPosition.x, 12);
        EXPECT_NEAR(line.anchoredPosition.y, c.line, 1e-4);
        EXPECT_EQ(line.sizeDelta.x, -40);
        EXPECT_NEAR(line.sizeDelta.y, c.line, 1e-4);
        EXPECT_EQ(g.Layout("AdsLineColor").sizeDelta, line.sizeDelta);
    }
}

TEST(AdManagerLayout, AMissingAdAreaObjectIsLoggedAndTheRestCarriesOn) {
    {  // one game at a time: the kept instance is class-wide
        AdsGame colourless(
            [](engine::Scene& s) { s.DestroyImmediate(*s.FindIncludingInactive("AdsLineColor")); });
        EXPECT_EQ(
            colourless.Lines("AdManager: the scene has no object named \"AdsLineColor\"", LogLevel::Error),
            1);
        // The default height of 1920 gives 1920 / 228 = 8.4211, so the line is still sized
        // although its coloured part is gone.
        EXPECT_NEAR(colourless.Layout("AdsLine").sizeDelta.y, 8.4211f, 1e-4);
    }

    // Destroying the canvas takes its children along, so all five lookups fail and each must log
    // its own name.
    AdsGame bare([](engine::Scene& s) { s.DestroyImmediate(*s.FindIncludingInactive("AdsCanvas")); });
    for (const char* name : {"AdsCanvas", "FullAdsBg", "MyAdsBaner", "AdsLine", "AdsLineColor"})
        EXPECT_EQ(bare.Lines("AdManager: the scene has no object named \"" + std::string(name) + "\"",
                             LogLevel::Error),
                  1)
            << name;
    // Long enough for the load and for the moment the banner would otherwise be revealed.
    bare.t.Seconds(4);
    EXPECT_EQ(bare.Lines("HandleAdLoaded event received", LogLevel::Info), 1);
    EXPECT_FALSE(bare.ads.BannerShowing()) << "with no ad area to frame it the banner stays hidden";
    bare.kept().SetAdCanvas(true);
    EXPECT_EQ(bare.Lines("AdManager: there is no ad area to switch", LogLevel::Error), 1);
}

TEST(AdManagerLayout, WithoutAProviderNothingIsRequestedAndAsksStillAnswer) {
    AdsGame g({}, 1920, 420, false);
    g.t.Frames(1);
    EXPECT_EQ(g.Lines("AdManager has no ads provider: no ad is requested", LogLevel::Error), 1);
    g.kept().ShowInterstitialForce();
    EXPECT_EQ(g.Lines(kNotReady, LogLevel::Info), 1);
    // The ask above set a retry 50 seconds ahead. When it runs it logs the missing provider a
    // second time, and it leaves no further retry behind.
    g.t.Seconds(51);
    EXPECT_EQ(g.Lines("AdManager has no ads provider: no ad is requested", LogLevel::Error), 2);
    EXPECT_FALSE(g.RetryPending());
}

TEST(AdManager, TheKeptInstanceAndItsCounterSurviveANewGameAndTheCopyRemovesItself) {
    AdsGame g;
    g.t.Seconds(4);
    AdManager* first = &g.kept();
    // Puts the counter one short of the fourth new game, so the single call at the end shows an ad
    // only if the value survived the load.
    first->adCounter = 3;
    ASSERT_TRUE(g.ads.BannerShowing());

    g.NewGame();
    g.t.Frames(1);
    EXPECT_EQ(AdManager::MyAdmobObj.Get(), first);
    EXPECT_EQ(first->adCounter, 3);
    EXPECT_EQ(g.Named("AdManager"), 1);
    EXPECT_EQ(g.Named("AdsCanvas"), 1) << "the copy's ad area went with it";
    EXPECT_EQ(g.Lines("Yüklendi", LogLevel::Error), 1);
    EXPECT_EQ(g.InterstitialRequests(), 1) << "the copy requested nothing";
    EXPECT_TRUE(g.Object("AdsCanvas").activeSelf());
    EXPECT_TRUE(g.ads.BannerShowing());

    first->GecisReklamiCikarma();
    EXPECT_EQ(g.ads.InterstitialsShown(), 1) << "the 4th new game of the run asks";
}

TEST(AdManager, OnlyEveryFourthMenuNewGameAsksForAnInterstitial) {
    AdsGame g;
    g.t.Seconds(1);
    // Marks the end of the log, so that only lines written by the next three calls are looked at.
    std::size_t cursor = g.t.engine().log().Written();
    for (int i = 1; i <= 3; ++i) g.kept().GecisReklamiCikarma();
    EXPECT_TRUE(g.t.engine().log().Since(cursor).empty());
    EXPECT_EQ(g.ads.InterstitialsShown(), 0);
    EXPECT_FALSE(g.RetryPending());

    g.kept().GecisReklamiCikarma();
    EXPECT_EQ(g.ads.InterstitialsShown(), 1);
    g.ads.CloseInterstitial();
    g.t.Frames(1);
    // The counter goes on after an ad was shown: 5, 6 and 7 stay silent and 8 is the next multiple
    // of four.
    for (int i = 5; i <= 7; ++i) g.kept().GecisReklamiCikarma();
    EXPECT_EQ(g.Lines(kNotReady, LogLevel::Error), 0);
    g.kept().GecisReklamiCikarma();
    EXPECT_EQ(g.Lines(kNotReady, LogLevel::Error), 1) << "the 8th asks, but the shown one is used up";
    EXPECT_TRUE(g.RetryPending());
    EXPECT_EQ(g.ads.InterstitialsShown(), 1);
}

TEST(AdManager, TwoAsksWithNoneLoadedLogTwiceAndRequestOnce50SecondsLater) {
    AdsGame g;
    g.t.Frames(1);  // the first request is on its way
    g.kept().ShowInterstitial();
    g.kept().ShowInterstitialForce();
    EXPECT_EQ(g.Lines(kNotReady, LogLevel::Error), 1);
    EXPECT_EQ(g.Lines(kNotReady, LogLevel::Info), 1);
    // Both asks want a retry, yet only one delayed call may wait; two would send two requests.
    EXPECT_EQ(g.t.engine().delayedCalls().Count(), 1u);
    g.t.Seconds(49.9);
    EXPECT_EQ(g.InterstitialRequests(), 1);
    g.t.Seconds(0.2);
    EXPECT_EQ(g.InterstitialRequests(), 2);
    // The retry was answered with an ad, so no further request follows in the next minute.
    g.t.Seconds(60);
    EXPECT_EQ(g.InterstitialRequests(), 2);
    g.kept().ShowInterstitialForce();
    EXPECT_EQ(g.ads.InterstitialsShown(), 1);
}

TEST(AdManager, AFailedLoadAndAnAskWithinTheRetryTimeLeaveOneRequestPending) {
    AdsGame g;
    g.ads.settings().interstitialAnswer = LoadAnswer::Fail;
    g.t.Seconds(0.55);
    EXPECT_EQ(g.Lines("HandleInterstitialFailedToLoad event received with message: No fill.", LogLevel::Info),
              1);
    EXPECT_TRUE(g.RetryPending());
    g.t.Seconds(10);
    g.kept().ShowInterstitialForce();
    EXPECT_EQ(g.Lines(kNotReady, LogLevel::Info), 1);
    EXPECT_EQ(g.t.engine().delayedCalls().Count(), 1u);
    // The load failed at about 0.5 s, which puts the retry at about 50.5 s. These steps end at
    // 50.45 s and then 50.65 s, so the ask at 10.55 s did not start the wait again.
    g.t.Seconds(39.9);
    EXPECT_EQ(g.InterstitialRequests(), 1);
    g.t.Seconds(0.2);
    EXPECT_EQ(g.InterstitialRequests(), 2);
    g.t.Seconds(1);
    EXPECT_EQ(g.Lines("HandleInterstitialFailedToLoad event received with message: No fill.", LogLevel::Info),
              2);
    EXPECT_TRUE(g.RetryPending()) << "each failure tries again, without limit";
}

TEST(AdManager, AnImmediateRequestDoesNotCancelAPendingOne) {
    AdsGame g;
    g.ads.settings().interstitialAnswer = LoadAnswer::Fail;
    g.t.Seconds(10);
    g.ads.settings().interstitialAnswer = LoadAnswer::Fill;
    // Asks at 10 s, with the retry of the first failure still waiting for about 50.5 s. It
    // requests at once as nothing is loaded; the same call a second later does nothing.
    g.kept().myshowinter();
    EXPECT_EQ(g.InterstitialRequests(), 2);
    g.t.Seconds(1);
    g.kept().myshowinter();
    EXPECT_EQ(g.InterstitialRequests(), 2) << "one is loaded";
    // Reaches 51 s, just past the waiting retry, which requests although an interstitial is
    // already loaded.
    g.t.Seconds(40);
    EXPECT_EQ(g.InterstitialRequests(), 3) << "the retry of the first failure still ran";
}

TEST(AdManager, TheBannerShowsItsAreaAtOnceAndItselfLaterOnlyTheFirstTime) {
    AdsGame g;
    g.t.Seconds(0.55);
    EXPECT_EQ(g.Lines("HandleAdLoaded event received", LogLevel::Info), 1);
    EXPECT_TRUE(g.Object("AdsCanvas").activeSelf());
    EXPECT_FALSE(g.ads.BannerShowing());
    // The checks at 2.95 s and 3.15 s close in on the reveal, which comes about 2.5 seconds after
    // the load.
    g.t.Seconds(2.4);
    EXPECT_FALSE(g.ads.BannerShowing());
    g.t.Seconds(0.2);
    EXPECT_TRUE(g.ads.BannerShowing());

    g.t.Seconds(58);  // the provider loaded the banner again a minute after the first load, 0.6 s ago
    EXPECT_EQ(g.Lines("HandleAdLoaded event received", LogLevel::Info), 2);
    EXPECT_TRUE(g.ads.BannerShowing()) << "a later load does not hide it again";
    // The second load came from the provider itself, so the manager's count of requests stays at
    // one.
    EXPECT_EQ(g.ads.LoadsRequested(AdKind::Banner), 1);
}

TEST(AdManager, AnAreaSwitchedOffBeforeTheRevealKeepsTheBannerHidden) {
    // With "Google" the banner follows the area's switch; otherwise the switch moves the area alone.
    for (const char* provider : {"Admob", "Google"}) {
        SCOPED_TRACE(provider);
        AdsGame g;
        g.kept().IsBanner = provider;
        g.t.Seconds(1);
        // At 1 s the banner has loaded but is not revealed yet. The next step runs to 4 s, past
        // the reveal, which must respect the switch.
        g.kept().SetAdCanvas(false);
        g.t.Seconds(3);
        EXPECT_FALSE(g.Object("AdsCanvas").activeSelf());
        EXPECT_FALSE(g.ads.BannerShowing());
        g.kept().SetAdCanvas(true);
        g.t.Frames(1);
        EXPECT_TRUE(g.Object("AdsCanvas").activeSelf());
        // Switching the area on again brings the banner back only for "Google"; for "Admob" the
        // area returns without it.
        EXPECT_EQ(g.ads.BannerShowing(), std::string(provider) == "Google");
    }
}

TEST(AdManager, ALoadedEventThatCarriesAFailureRecordIsNoFirstLoad) {
    AdsGame g;
    auto other =
        g.ads.CreateBannerView("unit", services::AdSize::SmartBanner(), services::AdPosition::Bottom);
    // Calls the handler directly with failure arguments. It is logged like a load, but it must
    // neither open the area nor use up the first-load staging.
    g.kept().HandleAdLoaded(*other, services::AdFailedToLoadEventArgs());
    EXPECT_EQ(g.Lines("HandleAdLoaded event received", LogLevel::Info), 1);
    EXPECT_FALSE(g.Object("AdsCanvas").activeSelf());
    g.t.Seconds(3.1);
    EXPECT_TRUE(g.ads.BannerShowing()) << "the real first load is still staged";
}
