// The win panel says so: "You won", the time, the moves the game took, the best time and a New game
// control. The interstitial that the win asks for comes after the panel, covers it, and leaves it as it
// was when it is closed; the panel's New game counts towards the interstitials as the menu's does.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/AdManager.h"
#include "flow/ScoreKeeper.h"
#include "platform/engine/Engine.h"
#include "platform/services/ads/embedded/LocalAdsProvider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "play/UserInput.h"
#include "scenes/GameScene.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

namespace {
struct WinGame {
    engine::Engine engine{engine::EngineOptions{{}, 5}};
    services::LocalAdsProvider ads{engine};

    WinGame() {
        engine.screen().SetSize(1080, 1920);
        engine.AddScene([](engine::Scene&) {});
        engine.AddScene(GameScene::Builder(GameOptions{false, &ads, {}, nullptr}));
        engine.LoadScene(GameScene::kBuildIndex);
        Seconds(3);  // the deal is over and the first interstitial has loaded
    }
    ~WinGame() { engine.LoadScene(0); }  // the ad manager lets its ads go before the provider goes

    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.Frame(1.0 / 60.0);
    }
    engine::Scene& scene() { return engine.scene(); }
    engine::GameObject& panel() { return *scene().FindIncludingInactive("HighScorePanel"); }
    std::string Label(const char* name) {
        return scene().FindIncludingInactive(name)->GetComponent<engine::Text>()->text;
    }
    std::vector<std::string> PanelTexts() {
        return {Label("wonText"), Label("timeText"), Label("movesText"), Label("bestTimeText")};
    }
    // The position of the first log line with this text; the log's end when there is none.
    std::size_t LogLine(const std::string& text) {
        const auto entries = engine.log().Entries();
        return static_cast<std::size_t>(
            std::find_if(entries.begin(), entries.end(),
                         [&](const engine::LogEntry& e) { return e.text == text; }) -
            entries.begin());
    }
    // Three draws, then the four foundations made full and the win carried out.
    void DrawThreeAndWin() {
        UserInput& input = *scene().FindObjectOfType<UserInput>();
        for (int i = 0; i < 3; ++i) input.Deck();
        Solitaire& table = *scene().FindObjectOfType<Solitaire>();
        for (auto& base : table.topPos) base->GetComponent<Selectable>()->value = 13;
        scene().FindObjectOfType<ScoreKeeper>()->Win();
    }
};
}  // namespace

TEST(WinPanel, SaysYouWonWithTheTimeTheMovesAndTheBestTime) {
    WinGame g;
    EXPECT_FALSE(g.panel().activeSelf());
    g.DrawThreeAndWin();
    ASSERT_TRUE(g.panel().activeSelf());
    const std::string clock = g.scene().FindObjectOfType<Solitaire>()->zamantext->text;
    EXPECT_EQ(g.PanelTexts(),
              (std::vector<std::string>{"You won", "Time: " + clock, "Moves: 3", "Best time: " + clock}));
    EXPECT_NE(g.scene().Find("WinNewGame"), nullptr);
}

TEST(WinPanel, TheInterstitialComesAfterThePanelAndLeavesItAsItWas) {
    WinGame g;
    ASSERT_TRUE(AdManager::MyAdmobObj->InterstitialLoaded());
    g.DrawThreeAndWin();
    g.Seconds(0.1);
    ASSERT_TRUE(g.ads.InterstitialShowing());
    EXPECT_TRUE(g.panel().activeSelf()) << "under the interstitial";
    const std::size_t won = g.LogLine("You have won!");
    const std::size_t opened = g.LogLine("HandleInterstitialOpened event received");
    EXPECT_LT(won, opened);
    EXPECT_LT(opened, g.engine.log().Entries().size());
    const std::vector<std::string> shown = g.PanelTexts();

    ASSERT_TRUE(g.ads.CloseInterstitial());
    g.Seconds(0.1);
    EXPECT_TRUE(g.engine.log().Contains("HandleInterstitialClosed event received"));
    EXPECT_FALSE(g.ads.InterstitialShowing());
    EXPECT_TRUE(g.panel().activeSelf());
    EXPECT_EQ(g.PanelTexts(), shown);
}

TEST(WinPanel, ItsNewGameIsTheMenusNewGame) {
    WinGame g;
    g.DrawThreeAndWin();
    g.Seconds(0.1);
    ASSERT_TRUE(g.ads.CloseInterstitial());
    g.Seconds(0.1);
    const engine::Ref<Solitaire> before(*g.scene().FindObjectOfType<Solitaire>());
    g.scene().Find("WinNewGame")->GetComponent<engine::Button>()->Click();
    g.Seconds(0.1);
    EXPECT_FALSE(before) << "a fresh scene";
    EXPECT_FALSE(g.panel().activeSelf());
    EXPECT_EQ(AdManager::MyAdmobObj->adCounter, 1);
    EXPECT_EQ(g.ads.InterstitialsShown(), 1) << "the first new game asks for no interstitial";
}
