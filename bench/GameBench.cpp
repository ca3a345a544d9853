/*
 * Deals a table on an engine without a window and lets it come to rest before a caller measures
 * anything: 300 frames of 1/60 s, five seconds of game time. The laying out of the stock builds on
 * that settled table, and the two queries let a benchmark report what was really there.
 */
#include "GameBench.h"

#include "platform/engine/Scene.h"
#include "platform/services/ads/embedded/LocalAdsProvider.h"
#include "scenes/GameScene.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

namespace bench {

GameBench::GameBench(bool withAds) : engine_(std::make_unique<engine::Engine>(engine::EngineOptions{{}, 7})) {
    if (withAds) {
        services::LocalAdsSettings settings;
        settings.bannerRefreshSeconds = 0;
        ads_ = std::make_unique<services::LocalAdsProvider>(*engine_, settings);
    }
    engine_->AddScene([](engine::Scene&) {});
    engine_->AddScene(GameScene::Builder(GameOptions{false, ads_.get(), {}}));
    engine_->screen().SetSize(1080, 1920);
    engine_->LoadScene(GameScene::kBuildIndex);
    for (int i = 0; i < 300; ++i) Frame();  // the deal is over, every tween has ended, the banner is up
}

// The scene was handed the raw ads pointer, so the engine goes first; the members' own reverse
// order would destroy the provider before it.
GameBench::~GameBench() {
    engine_.reset();
    ads_.reset();
}

bool GameBench::BannerShown() const { return ads_ && ads_->BannerShowing(); }

void GameBench::LayOutStock() {
    Solitaire* table = engine_->scene().FindObjectOfType<Solitaire>();
    engine::GameObject& stock = *table->deckButton;
    float x = 0;
    for (const std::string& name : table->deck) {
        engine::GameObject& card =
            engine_->scene().Instantiate(*table->cardPrefab, stock.WorldPosition(), &stock);
        card.name = name;
        // Each card lies 0.01 further along negative z than the last: -0.01, -0.02 and so on.
        card.localPosition = {4.9f, 0, x -= 0.01f};
        card.GetComponent<Selectable>()->faceUp = true;
    }
    for (int i = 0; i < 10; ++i) Frame();
}

int GameBench::CardObjects() const {
    int n = 0;
    engine_->scene().ForEachObject([&](engine::GameObject& o) { n += o.tag == "Card"; });
    return n;
}

}  // namespace bench
