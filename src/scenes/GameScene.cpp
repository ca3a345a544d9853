#include "scenes/GameScene.h"

#include <string>

#include "leaderboard/LeaderboardButtons.h"
#include "leaderboard/SigninSampleScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/UserInput.h"
#include "scenes/LeaderboardPanel.h"
#include "scenes/SceneAssets.h"
#include "scenes/UiBuilder.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"
#include "table/UpdateSprite.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

constexpr float kReferenceAspect = GameScene::kReferenceScreen.x / GameScene::kReferenceScreen.y;
// Room under the stock for its card count, in world units below the stock's centre.
constexpr float kCountLabelDrop = 0.62f;
constexpr float kLabelFontSize = 44;
constexpr float kCountFontSize = 34;

// Where a world point falls on the reference screen, as a fraction of the screen from the lower left.
Vec2 ScreenFraction(Vec2 world) {
    const float halfHeight = GameScene::kOrthographicSize;
    return {0.5f + world.x / (2 * halfHeight * kReferenceAspect), 0.5f + world.y / (2 * halfHeight)};
}

void AddCamera(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.localPosition = {0, 0, -10};
    camera.AddComponent<engine::Camera>().orthographicSize = GameScene::kOrthographicSize;
}

engine::Text& AddLabel(Scene& scene, GameObject& canvas, std::string name, Vec2 at, float fontSize,
                       std::string text) {
    GameObject& object = scene.CreateObject(std::move(name), &canvas);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = at;
    rect.sizeDelta = {320, fontSize * 1.5f};
    auto& label = object.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    return label;
}

// A pile's base: its picture, a hit box of a card's size and its pile record.
Selectable& AddBase(Scene& scene, std::string name, std::string tag, GameObject* parent, Vec3 localPosition,
                    const char* picture) {
    GameObject& base = scene.CreateObject(std::move(name), parent);
    base.tag = std::move(tag);
    base.localPosition = localPosition;
    base.localScale = {GameScene::kBaseScale, GameScene::kBaseScale, 1};
    base.AddComponent<engine::SpriteRenderer>().sprite = scene.engine().resources().LoadSprite(picture);
    base.AddComponent<engine::BoxCollider2D>().size = SceneAssets::kCardSize;
    return base.AddComponent<Selectable>();
}

void AddStock(Scene& scene, Solitaire& table) {
    const Vec3 at{GameScene::ColumnX(0), GameScene::kTopRowY, 0};
    // Behind the stock base, seen once the stock is empty; not a child, since every child of the stock
    // base is a waste card.
    GameObject& place = scene.CreateObject("StockPlace");
    place.localPosition = {at.x, at.y, 0.01f};
    place.localScale = {GameScene::kBaseScale, GameScene::kBaseScale, 1};
    place.AddComponent<engine::SpriteRenderer>().sprite =
        scene.engine().resources().LoadSprite(SceneAssets::kBaseRestack);
    table.deckButton = AddBase(scene, "DeckButton", "Deck", nullptr, at, SceneAssets::kBaseStock).gameObject();
}

void AddTableau(Scene& scene, Solitaire& table) {
    GameObject& root = scene.CreateObject("Bottom");
    root.localPosition = {0, GameScene::kTableauY, 0};
    for (int i = 0; i < 7; ++i) {
        Selectable& record = AddBase(scene, "Bottom" + std::to_string(i), "Bottom", &root,
                                     {GameScene::ColumnX(i), 0, 0}, SceneAssets::kBaseColumn);
        record.row = i;
        record.faceUp = true;  // so that a press on the empty column reaches the rules
        table.bottomPos[static_cast<std::size_t>(i)] = record.gameObject();
    }
}

void AddFoundations(Scene& scene, Solitaire& table) {
    for (int k = 0; k < 4; ++k) {
        Selectable& record = AddBase(scene, "Top" + std::to_string(k), "Top", nullptr,
                                     {GameScene::ColumnX(3 + k), GameScene::kTopRowY, 0}, SceneAssets::kBaseFoundation);
        record.top = true;
        record.row = k;
        record.value = 0;
        record.faceUp = true;
        table.topPos[static_cast<std::size_t>(k)] = record.gameObject();
    }
}

void AddCardTemplate(Scene& scene, Solitaire& table) {
    const engine::Sprite* back = scene.engine().resources().LoadSprite(SceneAssets::kCardBack);
    GameObject& card = scene.CreateTemplate("Card");
    card.tag = "Card";
    card.AddComponent<Selectable>();
    card.AddComponent<UpdateSprite>().cardBack = back;
    card.AddComponent<engine::SpriteRenderer>().sprite = back;
    card.AddComponent<engine::BoxCollider2D>().size = SceneAssets::kCardSize;
    table.cardPrefab = card;
}

void AddLabels(Scene& scene, Solitaire& table) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>().referenceResolution = {GameScene::kReferenceScreen.x,
                                                                 GameScene::kReferenceScreen.y};
    const float barMiddle = 1 - GameScene::kMenuBarHeight / (4 * GameScene::kOrthographicSize);
    table.zamantext = AddLabel(scene, canvas, "zamantext", {0.2f, barMiddle}, kLabelFontSize, "00:00");
    table.harakettext = AddLabel(scene, canvas, "harakettext", {0.8f, barMiddle}, kLabelFontSize, "0");
    const Vec2 countAt = ScreenFraction({GameScene::ColumnX(0), GameScene::kTopRowY - kCountLabelDrop});
    AddLabel(scene, canvas, "deckCountText", countAt, kCountFontSize, "24");
}

// The leaderboard panel, and the menu's controls that open it ("LoadLeaderboard", over the top row's
// second column) and close the account ("HesabiKapat", below it); the panel's own "removechild" empties
// and rewinds the list and closes the panel. Each control reaches the kept sign-in component when it is
// pressed, so the game started without the sign-in screen has a leaderboard that stays empty.
void AddLeaderboard(Scene& scene, Solitaire& table) {
    GameObject& canvas = *scene.Find("Canvas");
    const LeaderboardPanel::Parts parts = LeaderboardPanel::Build(scene, canvas);
    table.kullanicilar = parts.container;
    const engine::Ref<GameObject> panel(parts.panel), container(parts.container);
    const Vec3 resetTo = parts.container->localPosition;
    parts.close->AddListener([panel, container, resetTo] {
        if (GameObject* list = container.Get()) LeaderboardButtons::removechild(*list, resetTo);
        if (GameObject* shown = panel.Get()) shown->SetActive(false);
    });

    UiBuilder ui(scene);
    const engine::Resources& resources = scene.engine().resources();
    const float x = ScreenFraction({GameScene::ColumnX(1), 0}).x;
    const float y = ScreenFraction({0, GameScene::kTopRowY}).y;
    constexpr Vec2 size{88, 88};
    constexpr float half = 0.026f;  // of the screen's height: the two controls share a card's height
    ui.Control(
        canvas, "LoadLeaderboard", {x, y + half}, size, resources.LoadSprite("IconLeaderboard"), "",
        [panel] { LeaderboardButtons::LoadLeaderboard(SigninSampleScript::instance.Get(), panel.Get()); });
    engine::Engine* owner = &scene.engine();
    ui.Control(canvas, "HesabiKapat", {x, y - half}, size, resources.LoadSprite("IconAccount"), "",
               [owner] { LeaderboardButtons::HesabiKapat(SigninSampleScript::instance.Get(), *owner); });
}

Solitaire& AddTable(Scene& scene) {
    GameObject& object = scene.CreateObject("Solitaire");
    Solitaire& table = object.AddComponent<Solitaire>();
    table.seskaynagi = object.AddComponent<engine::AudioSource>();
    const engine::Resources& resources = scene.engine().resources();
    for (const char* clip : {SceneAssets::kDealClip, SceneAssets::kCardClip, SceneAssets::kUndoClip})
        table.sesler.push_back(resources.LoadClip(clip));
    return table;
}

}  // namespace

void GameScene::Build(Scene& scene) {
    SceneAssets::Register(scene.engine().resources());
    AddCamera(scene);
    Solitaire& table = AddTable(scene);
    scene.CreateObject("UserInput").AddComponent<UserInput>();
    AddStock(scene, table);
    AddTableau(scene, table);
    AddFoundations(scene, table);
    AddCardTemplate(scene, table);
    AddLabels(scene, table);
    AddLeaderboard(scene, table);
}
