/*
 * Drives LocalAdsProvider, which answers ad requests without an ad service, through a TestEngine
 * whose time moves by frames. A test creates an ad, lets Record list its events, asks for a load
 * and runs frames until the answer falls due half a second later. Showing an ad activates
 * placeholder objects in the scene, and an interstitial also stops the game's time scale until it
 * is closed. The tests read the result from the event list, the provider's queries, the
 * placeholders, the engine's clock and, for the close mark, the drawn pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/services/ads/AdUnitIds.h"
#include "platform/services/ads/embedded/LocalAdsProvider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/ScenePicture.h"
#include "support/TestEngine.h"

using namespace services;
using test_support::Rgba;
using test_support::ScenePicture;
using test_support::TestEngine;

namespace {
const AdUnitIds kIds;

// Writes every event of an ad into a list, as "loaded", "failed: <message>", "opening", "closed".
template <class Ad>
void Record(Ad& ad, std::vector<std::string>& out) {
    // The handlers hold out by reference, so the list must outlive the ad; the tests declare it
    // before the ad. The generic first parameter lets one handler serve both banners and
    // interstitials.
    ad.OnAdLoaded.Subscribe([&out](auto&, const AdEventArgs&) { out.push_back("loaded"); });
    ad.OnAdFailedToLoad.Subscribe([&out](auto&, const AdFailedToLoadEventArgs& args) {
        // A failure that carries no error object is written as "failed: -".
        out.push_back("failed: " + (args.loadError ? args.loadError->message : std::string("-")));
    });
    ad.OnAdOpening.Subscribe([&out](auto&, const AdEventArgs&) { out.push_back("opening"); });
    ad.OnAdClosed.Subscribe([&out](auto&, const AdEventArgs&) { out.push_back("closed"); });
}

AdRequest Request() { return AdRequest::Builder().Build(); }

class LocalAdsProviderTest : public ::testing::Test {
  protected:
    TestEngine t;
    // Must stay below t: members are built in order, and the provider takes its engine from it.
    LocalAdsProvider ads{t.engine()};
    std::vector<std::string> events;

    std::unique_ptr<InterstitialAd> LoadedInterstitial() {
        auto ad = ads.CreateInterstitialAd(kIds.interstitial);
        Record(*ad, events);
        ad->LoadAd(Request());
        // Half a second is the default load time, so on return the ad is loaded and events already
        // ends with "loaded".
        t.Seconds(0.5);
        return ad;
    }
    // The search includes inactive objects, so a hidden placeholder is still found and can be told
    // apart from one that was not yet made.
    engine::GameObject* Placeholder(const char* name) { return t.scene().FindIncludingInactive(name); }
    bool PlaceholderShown(const char* name) {
        engine::GameObject* o = Placeholder(name);
        // An active object under an inactive parent counts as hidden, and one not found counts as
        // not shown.
        return o && o->ActiveInHierarchy();
    }
    // A press and release at the middle of a user-interface element, through the engine's pointer.
    void TapOn(const char* name) {
        // The element must already exist with a RectTransform, so show the ad and run a frame
        // before tapping.
        engine::Rect r = Placeholder(name)->GetComponent<engine::RectTransform>()->ScreenRect();
        engine::Vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
        t.engine().pointer().Press(middle);
        // Press and release each get a frame of their own, so a tap moves the clock on by two
        // frames.
        t.Frames(1);
        t.engine().pointer().Release(middle);
        t.Frames(1);
    }
};
}  // namespace

TEST_F(LocalAdsProviderTest, AnInterstitialLoadsAfterTheLoadTimeAndStopsBeingLoadedOnceShown) {
    auto ad = ads.CreateInterstitialAd(kIds.interstitial);
    Record(*ad, events);
    ad->LoadAd(Request());
    // At 60 frames a second the half-second load takes 30 frames: after 29 nothing has happened,
    // and the next one brings the answer.
    t.Frames(29);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(events.empty());
    t.Frames(1);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));

    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(events.size(), 1u) << "events arrive with the frame, not inside the call";
    t.Frames(1);
    EXPECT_EQ(events.back(), "opening");
    EXPECT_TRUE(ads.InterstitialShowing());
    EXPECT_TRUE(PlaceholderShown(PlaceholderAds::kInterstitialName));
    // The ad was used up by the first Show, so this call is ignored and the count of shown
    // interstitials stays at 1.
    ad->Show();
    EXPECT_EQ(ads.InterstitialsShown(), 1) << "a shown interstitial is not loaded any more";

    EXPECT_TRUE(ads.CloseInterstitial());
    t.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_FALSE(ads.InterstitialShowing());
    EXPECT_FALSE(PlaceholderShown(PlaceholderAds::kInterstitialName));
    // CloseInterstitial tells whether there was something to close: true above, false now that
    // nothing is on the screen.
    EXPECT_FALSE(ads.CloseInterstitial());
    EXPECT_EQ(ads.LoadsRequested(AdKind::Interstitial), 1);
}

TEST_F(LocalAdsProviderTest, SettingsDecideWhetherALoadFillsWhenItCompletes) {
    struct Case {
        const char* name;
        std::function<void(LocalAdsSettings&)> set;
        std::string adUnitId;
        std::string bannerOutcome, interstitialOutcome;
    };
    // An answer set for one kind of ad beats the fill rate. In the fourth row the rate is 0, yet
    // interstitials load because their answer is Fill.
    const std::vector<Case> cases = {
        {"defaults fill", [](LocalAdsSettings&) {}, "unit", "loaded", "loaded"},
        {"fill rate 0", [](LocalAdsSettings& s) { s.fillRate = 0; }, "unit", "failed: No fill.",
         "failed: No fill."},
        {"interstitials fail", [](LocalAdsSettings& s) { s.interstitialAnswer = LoadAnswer::Fail; }, "unit",
         "loaded", "failed: No fill."},
        {"banners fail, rate 0 overruled for interstitials",
         [](LocalAdsSettings& s) {
             s.fillRate = 0;
             s.bannerAnswer = LoadAnswer::Fail;
             s.interstitialAnswer = LoadAnswer::Fill;
         },
         "unit", "failed: No fill.", "loaded"},
        {"no ad unit id", [](LocalAdsSettings&) {}, "", "failed: Invalid request: the ad unit id is empty.",
         "failed: Invalid request: the ad unit id is empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> bannerEvents, interstitialEvents;
        auto banner = ads.CreateBannerView(c.adUnitId, AdSize::SmartBanner(), AdPosition::Bottom);
        auto interstitial = ads.CreateInterstitialAd(c.adUnitId);
        Record(*banner, bannerEvents);
        Record(*interstitial, interstitialEvents);
        banner->LoadAd(Request());
        interstitial->LoadAd(Request());
        c.set(ads.settings());  // after the request: what counts is the answer in force at completion
        t.Seconds(0.5);
        // Comparing the whole list also shows that a load gives exactly one event, not a failure
        // followed by a success.
        EXPECT_EQ(bannerEvents, std::vector<std::string>{c.bannerOutcome});
        EXPECT_EQ(interstitialEvents, std::vector<std::string>{c.interstitialOutcome});
        EXPECT_EQ(interstitial->IsLoaded(), c.interstitialOutcome == "loaded");
        // The provider is shared by the rows, so its settings go back to the defaults before the
        // next one.
        ads.settings() = LocalAdsSettings{};
    }
}

TEST_F(LocalAdsProviderTest, TheCloseControlWorksOnlyAfterItsCountdownAndThePauseIsUndone) {
    auto ad = LoadedInterstitial();
    ad->Show();
    t.Frames(1);
    EXPECT_EQ(t.engine().time().timeScale, 0.0f) << "the game stands still behind the ad";
    auto* mark = Placeholder("AdPlaceholderCloseText")->GetComponent<engine::Text>();
    auto* countdown = Placeholder("AdPlaceholderCountdownText")->GetComponent<engine::Text>();
    EXPECT_EQ(mark->text, "\u00d7");
    EXPECT_EQ(countdown->text, "Close in 3");
    // The tap comes one frame into the three-second wait. It must neither close the ad nor be
    // remembered for later.
    TapOn(PlaceholderAds::kCloseName);
    EXPECT_TRUE(ads.InterstitialShowing()) << "the close control waits for its countdown";

    t.Seconds(3);  // the countdown runs on the unscaled clock, the game's being stopped
    // The mark is the same before and after the wait; what changes is the countdown text, which
    // becomes empty.
    EXPECT_EQ(mark->text, "\u00d7");
    EXPECT_EQ(countdown->text, "");
    TapOn(PlaceholderAds::kCloseName);
    EXPECT_FALSE(ads.InterstitialShowing());
    EXPECT_EQ(events.back(), "closed");
    EXPECT_EQ(t.engine().time().timeScale, 1.0f);
}

// A window asleep with nothing else to do must wake for the ads: their answers and the countdown's
// seconds fall due on the real clock, so the game being stopped does not put them off.
TEST_F(LocalAdsProviderTest, TheEngineKnowsWhenTheNextAnswerOrCountdownSecondIsDueEvenWithTheGameStopped) {
    // Infinity is the engine's answer when nothing is scheduled, so the loop may sleep until
    // something else wakes it.
    constexpr double kNever = std::numeric_limits<double>::infinity();
    t.Frames(1);
    EXPECT_EQ(t.engine().SecondsToNextDue(), kNever);
    auto ad = ads.CreateInterstitialAd(kIds.interstitial);
    Record(*ad, events);
    ad->LoadAd(Request());
    t.engine().time().timeScale = 0;
    EXPECT_FALSE(t.engine().Animating());
    // The load is still due in half a second although the game's scale is 0, and Animating stays
    // false, so the loop can sleep until then rather than draw frames.
    EXPECT_NEAR(t.engine().SecondsToNextDue(), 0.5, 1e-3);
    // Set running again so that the zero found after Show comes from the ad's pause and not from
    // the line above.
    t.engine().time().timeScale = 1;
    t.Seconds(0.5);
    ASSERT_EQ(events, (std::vector<std::string>{"loaded"}));
    EXPECT_EQ(t.engine().SecondsToNextDue(), kNever);

    ad->Show();
    EXPECT_TRUE(t.engine().Animating()) << "the opening event is due in the next frame";
    t.Frames(1);
    EXPECT_EQ(t.engine().time().timeScale, 0.0f);
    auto* countdown = Placeholder("AdPlaceholderCountdownText")->GetComponent<engine::Text>();
    EXPECT_EQ(countdown->text, "Close in 3");
    // The frame that opened the ad has used 1/60 s of the first second, which leaves about 0.983 s
    // until the text changes from 3 to 2.
    EXPECT_NEAR(t.engine().SecondsToNextDue(), 1 - 1.0 / 60, 1e-3) << "when the countdown shows 2";
    t.Seconds(3);
    EXPECT_EQ(countdown->text, "");
    EXPECT_EQ(t.engine().SecondsToNextDue(), kNever) << "nothing more to count down";
}

TEST_F(LocalAdsProviderTest, ThePauseLeavesATimeScaleThatSomeoneElseSet) {
    struct Case {
        // A negative setWhileShown means that nobody touches the scale while the ad is up. The
        // rows read: paused before stays 0, running goes back to 1, and 0.5 set meanwhile is kept
        // rather than overwritten with 1.
        float before, setWhileShown, after;
    };
    // A game paused by its menu stays paused; a time scale changed while the ad was up is kept.
    for (Case c : {Case{0, -1, 0}, Case{1, -1, 1}, Case{1, 0.5f, 0.5f}}) {
        SCOPED_TRACE(c.before);
        auto ad = LoadedInterstitial();
        // A reference to the engine's own value, so assigning to it acts as other game code
        // changing the scale would.
        float& scale = t.engine().time().timeScale;
        scale = c.before;
        ad->Show();
        t.Frames(1);
        EXPECT_EQ(scale, 0.0f);
        if (c.setWhileShown >= 0) scale = c.setWhileShown;
        ads.CloseInterstitial();
        t.Frames(1);
        EXPECT_EQ(scale, c.after);
        // Undo the row's outcome so that the next interstitial is loaded with the game running at
        // normal speed.
        scale = 1;
    }
}

TEST_F(LocalAdsProviderTest, ABannerShowsOnceLoadedUnlessHiddenRefreshesAndTakesPresses) {
    auto banner = ads.CreateBannerView(kIds.banner, AdSize::SmartBanner(), AdPosition::Bottom);
    Record(*banner, events);
    banner->LoadAd(Request());
    EXPECT_FALSE(ads.BannerShowing());
    t.Seconds(0.5);
    EXPECT_TRUE(ads.BannerShowing());
    EXPECT_TRUE(PlaceholderShown(PlaceholderAds::kBannerName));
    engine::Rect strip =
        Placeholder("AdPlaceholderBannerStrip")->GetComponent<engine::RectTransform>()->ScreenRect();
    // The expected height is 32 * 420 / 160 = 84 px, and y = 0 puts the strip at the bottom, as
    // screen coordinates grow upwards here.
    EXPECT_EQ(strip, (engine::Rect{0, 0, 1000, 32 * 420.0f / 160}))
        << "full width at the bottom; 1000 px at 420 dpi is 381 dp high, which takes a 32 dp banner";

    banner->Hide();
    t.Frames(1);
    EXPECT_FALSE(ads.BannerShowing());
    EXPECT_FALSE(PlaceholderShown(PlaceholderAds::kBannerName));
    banner->Show();
    // Lets the strip come back before it is tapped.
    t.Frames(1);
    TapOn("AdPlaceholderBannerStrip");
    // One tap raises opening and closed as a pair; hiding and showing the banner raised nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));

    t.Seconds(60);
    // The list ended with "closed" before the wait, so a "loaded" at its end can just be the
    // refresh.
    EXPECT_EQ(events.back(), "loaded") << "a loaded banner loads again a minute later";
    // LoadsRequested counts the calls of LoadAd, not the provider's own refreshes.
    EXPECT_EQ(ads.LoadsRequested(AdKind::Banner), 1) << "the refresh is the provider's own";
}

TEST_F(LocalAdsProviderTest, PlaceholdersSurviveASceneLoad) {
    auto banner = ads.CreateBannerView(kIds.banner, AdSize::SmartBanner(), AdPosition::Top);
    banner->LoadAd(Request());
    t.Seconds(0.5);
    engine::GameObject* before = Placeholder(PlaceholderAds::kBannerName);
    t.engine().LoadScene(0);
    t.Frames(1);
    // The same pointer means that the placeholder was carried over, not destroyed and built anew.
    EXPECT_EQ(Placeholder(PlaceholderAds::kBannerName), before);
    EXPECT_TRUE(PlaceholderShown(PlaceholderAds::kBannerName));
}

TEST_F(LocalAdsProviderTest, InitialisationCompletesInTheNextFrame) {
    int completed = 0;
    ads.Initialize([&] { ++completed; });
    EXPECT_EQ(completed, 0);
    // One frame would do for the callback; the second shows that it is not called twice.
    t.Frames(2);
    EXPECT_EQ(completed, 1);
}

TEST_F(LocalAdsProviderTest, DestroyedAdsHearNothingMoreAndAHandlerMayDestroyItsOwnAd) {
    auto destroyed = ads.CreateInterstitialAd(kIds.interstitial);
    Record(*destroyed, events);
    destroyed->LoadAd(Request());
    destroyed->Destroy();
    // A destroyed ad ignores a new load, and the load already running when it was destroyed
    // reports nothing.
    destroyed->LoadAd(Request());

    std::unique_ptr<BannerView> banner = ads.CreateBannerView(kIds.banner, AdSize(), AdPosition::Bottom);
    // The handler frees the banner that is raising the event, and with it the handler itself.
    // After raising an event the provider must therefore not touch the ad again.
    banner->OnAdLoaded.Subscribe([&](BannerView&, const AdEventArgs&) { banner.reset(); });
    banner->LoadAd(Request());
    // Twice the load time, so both answers would have arrived by now.
    t.Seconds(1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(destroyed->IsLoaded());
    EXPECT_EQ(banner, nullptr);
    EXPECT_FALSE(ads.BannerShowing());
}

TEST(LocalAdsProviderLifetime, AdsAndTheEngineMayOutliveTheProvider) {
    TestEngine t;
    auto ads = std::make_unique<LocalAdsProvider>(t.engine());
    std::vector<std::string> events;
    auto interstitial = ads->CreateInterstitialAd(kIds.interstitial);
    Record(*interstitial, events);
    interstitial->LoadAd(Request());
    t.Seconds(0.5);
    interstitial->Show();
    t.Frames(1);
    // The provider goes while its interstitial is on the screen. The ad object stays usable, its
    // calls do nothing, and no "closed" is raised.
    ads.reset();
    interstitial->LoadAd(Request());
    interstitial->Show();
    t.Seconds(1);
    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening"}));
    // The placeholder belongs to the scene and is still there, so its button can be pressed after
    // the provider has gone.
    auto* close = t.scene().Find(PlaceholderAds::kCloseName)->GetComponent<engine::Button>();
    // The countdown was cut short with the provider, so the button is switched on by hand to let
    // the click through.
    close->interactable = true;
    close->Click();  // its provider is gone: nothing happens
}

// The close control as drawn: the ink of its mark (anything that is not the control's own colour)
// reaches the four corners of its box and its middle, but not the middles of the box's sides, as an ×
// does and neither a digit, a word nor a missing glyph's box would. It is there, dimmed, while it waits.
TEST_F(LocalAdsProviderTest, TheCloseControlShowsAnXMarkWhileItWaitsAndOnceItWorks) {
    auto ad = LoadedInterstitial();
    ad->Show();
    t.Frames(1);
    const engine::Rect control =
        Placeholder(PlaceholderAds::kCloseName)->GetComponent<engine::RectTransform>()->ScreenRect();
    // The first picture is taken during the countdown, the second after it has run out; both must
    // show the mark.
    for (double wait : {0.0, 3.0}) {
        SCOPED_TRACE(wait);
        t.Seconds(wait);
        const ScenePicture shot = ScenePicture::Draw(t.engine());
        const int cx = static_cast<int>(control.x + control.width / 2);
        const int cy = static_cast<int>(control.y + control.height / 2);
        // The control's own colour, read two pixels in from its corner; the mark must not reach
        // that point.
        const Rgba plate = shot.At(static_cast<int>(control.x) + 2, static_cast<int>(control.y) + 2);
        auto ink = [&](int x, int y) {
            const Rgba c = shot.At(x, y);
            // The differences of the three channels are added up: 20 in each gives 60 and is still
            // plate, 21 in each gives 63 and is ink. This keeps faint shading out of the mark's
            // box.
            return std::abs(c.r - plate.r) + std::abs(c.g - plate.g) + std::abs(c.b - plate.b) > 60;
        };
        // The box starts as the control's centre point and grows to take in each ink pixel. With
        // no ink its width stays 0 and the size check below stops the test.
        int x0 = cx, x1 = cx, y0 = cy, y1 = cy;
        for (int y = static_cast<int>(control.y); y < static_cast<int>(control.y + control.height); ++y)
            for (int x = static_cast<int>(control.x); x < static_cast<int>(control.x + control.width); ++x)
                if (ink(x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        ASSERT_GT(x1 - x0, 8) << "a mark to see";
        EXPECT_NEAR(static_cast<float>(x1 - x0), static_cast<float>(y1 - y0), 3) << "as tall as it is wide";
        // The corner probes move in by an eighth of the width to land on the arms' strokes. A mark
        // from 100 to 124 gives d = 3 and probes at 103 and 121. The size check above guarantees
        // that d is at least 1.
        const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2, d = (x1 - x0) / 8;
        EXPECT_TRUE(ink(mx, my)) << "the arms cross in the middle";
        for (auto [x, y] : {std::pair{x0 + d, y0 + d}, {x1 - d, y0 + d}, {x0 + d, y1 - d}, {x1 - d, y1 - d}})
            EXPECT_TRUE(ink(x, y)) << "an arm reaches the corner at " << x << "," << y;
        // These probes sit on the box's very edge, with no inset: a plus sign or a closed frame
        // would have ink there.
        for (auto [x, y] : {std::pair{mx, y0}, {mx, y1}, {x0, my}, {x1, my}})
            EXPECT_FALSE(ink(x, y)) << "nothing in the middle of the side at " << x << "," << y;
    }
}
