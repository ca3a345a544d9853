#include "GameBench.h"

#include "platform/engine/Scene.h"
#include "scenes/GameScene.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

namespace bench {

GameBench::GameBench() : engine_(std::make_unique<engine::Engine>(engine::EngineOptions{{}, 7})) {
    engine_->AddScene([](engine::Scene&) {});
    engine_->AddScene(GameScene::Builder());
    engine_->screen().SetSize(1080, 1920);
    engine_->LoadScene(GameScene::kBuildIndex);
    for (int i = 0; i < 180; ++i) Frame();  // the deal is over and every tween has ended
}

void GameBench::LayOutStock() {
    Solitaire* table = engine_->scene().FindObjectOfType<Solitaire>();
    engine::GameObject& stock = *table->deckButton;
    float x = 0;
    for (const std::string& name : table->deck) {
        engine::GameObject& card = engine_->scene().Instantiate(*table->cardPrefab, stock.WorldPosition(), &stock);
        card.name = name;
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
