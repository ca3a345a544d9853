#include "scenes/GameScene.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include "flow/MenuShortcuts.h"
#include "flow/QuitQuestion.h"
#include "flow/ScoreKeeper.h"
#include "flow/UIButtons.h"
#include "hint/HintKeeper.h"
#include "hint/WinnableDeal.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CancelControl.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "play/DragAndDrop.h"
#include "play/KeyboardPlay.h"
#include "play/UserInput.h"
#include "resume/GameSaver.h"
#include "scenes/AccountScene.h"
#include "scenes/AdsObjects.h"
#include "scenes/DealCodeObjects.h"
#include "scenes/KeysPanel.h"
#include "scenes/LeaderboardPanel.h"
#include "scenes/MenuBar.h"
#include "scenes/QuitPanel.h"
#include "scenes/SceneAssets.h"
#include "scenes/SettingsPanel.h"
#include "scenes/StatsPanel.h"
#include "scenes/UiBuilder.h"
#include "screen/AutoStretch.h"
#include "screen/NotchManager.h"
#include "screen/WorldAnchor.h"
#include "table/DeckColours.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"
#include "table/TableLayout.h"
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
constexpr float kCountLabelWidth = 130;  // a card's width: it stays over the stock's column

// The diagnostic controls, side by side over columns 2 to 4 in the gap between the top row and the
// columns' bases (which lies between 2.83 and 3.13), in world units: in either layout clear of every
// pile, the stock's count and the deal code.
constexpr Vec2 kDebugControlSize{0.68f, 0.24f};
constexpr float kDebugRowY = (GameScene::kTopRowY + GameScene::kTableauY) / 2;
constexpr int kDebugFirstColumn = 2;
constexpr float kDebugFontSize = 26;

// The hint's message line, just over the ad banner, as a fraction of the screen's height. The banner's
// area (90 dp from 4.5 inches up, 50 dp from 2.5) never takes more than an eighth of a screen of over 2.5
// inches, with its line; at 0.1 the message lay under the banner.
constexpr float kHintTextY = 0.16f;
constexpr float kHintTextWidth = 900;  // inside the safe area of rounded screen sides

struct DebugControl {
    const char* operation;
    const char* caption;
};

constexpr DebugControl kDebugControls[] = {
    {"DebugTusu", "Debug"},
    {"MyGetLast", "Last"},
    {"MyHistoryDebug", "History"},
};
constexpr Vec2 kWinPanelSize{760, 640};
constexpr float kWonFontSize = 60;
constexpr Vec2 kWinControlSize{360, 64};
constexpr engine::Color kWinPanelColor{0.05f, 0.12f, 0.08f, 0.92f};

// The felt behind the table, stretched to the camera's view, and the band along the top edge that a
// cut-out would cover: it lies on layer 4, which the camera stops drawing on such a screen.
void AddBackdrop(Scene& scene) {
    const engine::Resources& resources = scene.engine().resources();
    GameObject& felt = scene.CreateObject("Background");
    felt.localPosition = {0, 0, 5};
    auto& feltPicture = felt.AddComponent<engine::SpriteRenderer>();
    feltPicture.sprite = resources.LoadSprite(SceneAssets::kBackground);
    feltPicture.sortingOrder = -100;
    felt.AddComponent<AutoStretch>();
    felt.AddComponent<NotchManager>();

    GameObject& band = scene.CreateObject("TopBand");
    band.layer = GameScene::kCutOutLayer;
    band.localPosition = {0, GameScene::kOrthographicSize - GameScene::kMenuBarHeight / 2, 4};
    auto& bandPicture = band.AddComponent<engine::SpriteRenderer>();
    bandPicture.sprite = resources.LoadSprite(SceneAssets::kPanel);
    bandPicture.size = {GameScene::kOrthographicSize * 2 * kReferenceAspect, GameScene::kMenuBarHeight};
    bandPicture.sortingOrder = -99;
}

void AddCamera(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.localPosition = {0, 0, -10};
    camera.AddComponent<engine::Camera>().orthographicSize = GameScene::kOrthographicSize;
}

// A user-interface element centred at a point of its parent's rectangle (fractions from the lower left).
GameObject& AddElement(Scene& scene, GameObject& parent, std::string name, Vec2 at, Vec2 size) {
    GameObject& object = scene.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = at;
    rect.sizeDelta = size;
    return object;
}

engine::Text& AddLabel(Scene& scene, GameObject& parent, std::string name, Vec2 at, float width,
                       float fontSize, std::string text) {
    GameObject& object = AddElement(scene, parent, std::move(name), at, {width, fontSize * 1.5f});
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

// Where an object of the top row lies in either layout, at world x `right` or `left`.
void AddPlace(TableLayout& layout, GameObject& object, float right, float left, float z = 0) {
    object.localPosition = {right, GameScene::kTopRowY, z};
    layout.places.push_back({object, {right, GameScene::kTopRowY, z}, {left, GameScene::kTopRowY, z}});
}

void AddStock(Scene& scene, Solitaire& table, TableLayout& layout) {
    // Behind the stock base, seen once the stock is empty; not a child, since every child of the stock
    // base is a waste card.
    GameObject& place = scene.CreateObject("StockPlace");
    AddPlace(layout, place, GameScene::StockX(false), GameScene::StockX(true), 0.01f);
    place.localScale = {GameScene::kBaseScale, GameScene::kBaseScale, 1};
    place.AddComponent<engine::SpriteRenderer>().sprite =
        scene.engine().resources().LoadSprite(SceneAssets::kBaseRestack);
    GameObject& stock =
        AddBase(scene, "DeckButton", "Deck", nullptr, {}, SceneAssets::kBaseStock).gameObject();
    AddPlace(layout, stock, GameScene::StockX(false), GameScene::StockX(true));
    table.deckButton = stock;
}

void AddTableau(Scene& scene, Solitaire& table) {
    GameObject& root = scene.CreateObject("Bottom");
    root.localPosition = {0, GameScene::kTableauY, 0};
    for (int i = 0; i < 7; ++i) {
        Selectable& record = AddBase(scene, "Bottom" + std::to_string(i), "Bottom", &root,
                                     {GameScene::ColumnX(i), 0, 0}, SceneAssets::kBaseColumn);
        record.row = i;
        record.faceUp = true;  // so that a press on the empty column reaches the rules
        record.gameObject().AddComponent<DragAndDrop>();
        table.bottomPos[static_cast<std::size_t>(i)] = record.gameObject();
    }
}

void AddFoundations(Scene& scene, Solitaire& table, TableLayout& layout) {
    for (int k = 0; k < 4; ++k) {
        Selectable& record =
            AddBase(scene, "Top" + std::to_string(k), "Top", nullptr, {}, SceneAssets::kBaseFoundation);
        AddPlace(layout, record.gameObject(), GameScene::FoundationX(k, false),
                 GameScene::FoundationX(k, true));
        record.top = true;
        record.row = k;
        record.value = 0;
        record.faceUp = true;
        record.gameObject().AddComponent<DragAndDrop>();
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
    card.AddComponent<DragAndDrop>();
    table.cardPrefab = card;
}

GameObject& AddCanvas(Scene& scene, const Solitaire& table) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>().referenceResolution = {GameScene::kReferenceScreen.x,
                                                                 GameScene::kReferenceScreen.y};
    engine::Text& count =
        AddLabel(scene, canvas, "deckCountText", {0, 0}, kCountLabelWidth, kCountFontSize, "24");
    auto& anchor = count.gameObject().AddComponent<WorldAnchor>();
    anchor.target = table.deckButton;
    anchor.offset = {0, -kCountLabelDrop};
    return canvas;
}

void AddDebugControls(Scene& scene, GameObject& canvas, UIButtons& menu) {
    const float unitsPerWorld = GameScene::kReferenceScreen.y / (2 * GameScene::kOrthographicSize);
    const Vec2 size{kDebugControlSize.x * unitsPerWorld, kDebugControlSize.y * unitsPerWorld};
    GameObject& tableau = *scene.Find("Bottom");
    int column = kDebugFirstColumn;
    for (const DebugControl& c : kDebugControls) {
        engine::UiImage& image =
            MenuBar::AddControl(scene, canvas, menu, c.operation, {0, 0}, size, SceneAssets::kPanel);
        auto& anchor = image.gameObject().AddComponent<WorldAnchor>();
        anchor.target = tableau;
        anchor.offset = {GameScene::ColumnX(column++), kDebugRowY - GameScene::kTableauY};
        anchor.size = kDebugControlSize;
        AddLabel(scene, image.gameObject(), std::string(c.operation) + "Caption", {0.5f, 0.5f}, size.x,
                 kDebugFontSize, c.caption);
    }
}

// The win keeper with the win panel, hidden until the game is won.
void AddScoreKeeper(Scene& scene, GameObject& canvas, const Solitaire& table, UIButtons& menu) {
    ScoreKeeper& keeper = scene.CreateObject("ScoreKeeper").AddComponent<ScoreKeeper>();
    for (std::size_t k = 0; k < table.topPos.size(); ++k)
        keeper.topStacks[k] = table.topPos[k]->GetComponent<Selectable>();
    GameObject& panel = scene.CreateObject("HighScorePanel", &canvas);
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.sizeDelta = kWinPanelSize;
    panel.AddComponent<engine::UiImage>().color = kWinPanelColor;
    keeper.wonText = AddLabel(scene, panel, "wonText", {0.5f, 0.88f}, kWinPanelSize.x, kWonFontSize, "");
    keeper.timeText =
        AddLabel(scene, panel, "timeText", {0.5f, 0.73f}, kWinPanelSize.x, kLabelFontSize, "Time: ");
    keeper.movesText =
        AddLabel(scene, panel, "movesText", {0.5f, 0.61f}, kWinPanelSize.x, kLabelFontSize, "");
    keeper.bestTimeText =
        AddLabel(scene, panel, "bestTimeText", {0.5f, 0.49f}, kWinPanelSize.x, kLabelFontSize, "Best time: ");
    // A new game as the menu's button starts it: the same save and the same count towards the ads.
    UiBuilder(scene).Control(panel, "WinNewGame", {0.5f, 0.12f}, kWinControlSize,
                             scene.engine().resources().LoadSprite(SceneAssets::kPanel), "New game",
                             [target = engine::Ref<UIButtons>(menu)] {
                                 if (UIButtons* m = target.Get()) m->ResetScene();
                             });
    keeper.highScorePanel = panel;
    panel.SetActive(false);
}

// The top bar with the clock, the move counter and the menu's controls; the diagnostic ones on request.
void AddMenu(Scene& scene, GameObject& canvas, Solitaire& table, UIButtons& menu,
             const GameOptions& options) {
    MenuBar::Build(scene, canvas, table, menu);
    if (options.debug) AddDebugControls(scene, canvas, menu);
}

// The hint's outlines (card-sized rings, no hit box), its message line over the banner, and the bar's
// "Hint" control bound to it.
void AddHint(Scene& scene, GameObject& canvas, HintKeeper& hint) {
    const engine::Sprite* ring = scene.engine().resources().LoadSprite(SceneAssets::kHintOutline);
    for (auto [name, outline] :
         {std::pair{"HintFrom", &hint.fromOutline}, std::pair{"HintTo", &hint.toOutline}}) {
        GameObject& object = scene.CreateObject(name);
        object.localScale = {GameScene::kBaseScale, GameScene::kBaseScale, 1};
        object.AddComponent<engine::SpriteRenderer>().sprite = ring;
        object.SetActive(false);
        *outline = object;
    }
    hint.messageText =
        AddLabel(scene, canvas, "HintText", {0.5f, kHintTextY}, kHintTextWidth, kLabelFontSize, "");
    GameObject& control = *scene.FindIncludingInactive("Hint");
    hint.control = control.GetComponent<engine::UiImage>();
    control.GetComponent<engine::Button>()->AddListener([target = engine::Ref<HintKeeper>(hint)] {
        if (HintKeeper* h = target.Get()) h->Hint();
    });
}

// The leaderboard panel; the menu bar's "LoadLeaderboard" opens it, and its own "removechild" empties
// and rewinds the list and closes it. Without the sign-in component the list stays empty.
void AddLeaderboard(Scene& scene, GameObject& canvas, Solitaire& table, UIButtons& menu) {
    const LeaderboardPanel::Parts parts = LeaderboardPanel::Build(scene, canvas);
    table.kullanicilar = parts.container;
    menu.leaderboardkullanicilar = parts.container;
    menu.leaderboardpanel = parts.panel;
    const engine::Ref<UIButtons> target(menu);
    const engine::Ref<GameObject> panel(parts.panel), container(parts.container);
    parts.close->AddListener([target, panel, container] {
        if (UIButtons* m = target.Get(); m && container) m->removechild(*container);
        if (GameObject* shown = panel.Get()) shown->SetActive(false);
    });
    parts.panel->AddComponent<engine::CancelControl>().control = *parts.close;
}

// The keyboard's focus ring, a little larger than a card, drawn over every card; hidden until a key plays.
GameObject& AddFocusRing(Scene& scene) {
    constexpr float kRingSize = 1.12f;
    GameObject& ring = scene.CreateObject("FocusRing");
    ring.localScale = {GameScene::kBaseScale, GameScene::kBaseScale, 1};
    auto& picture = ring.AddComponent<engine::SpriteRenderer>();
    picture.sprite = scene.engine().resources().LoadSprite(SceneAssets::kFocusRing);
    picture.size = {SceneAssets::kCardSize.x * kRingSize, SceneAssets::kCardSize.y * kRingSize};
    picture.sortingOrder = std::numeric_limits<int>::max();
    ring.SetActive(false);
    return ring;
}

Solitaire& AddTable(Scene& scene, DealRequest* deal) {
    GameObject& object = scene.CreateObject("Solitaire");
    Solitaire& table = object.AddComponent<Solitaire>();
    table.dealRequest = deal;
    table.seskaynagi = object.AddComponent<engine::AudioSource>();
    const engine::Resources& resources = scene.engine().resources();
    for (const char* clip : {SceneAssets::kDealClip, SceneAssets::kCardClip, SceneAssets::kUndoClip})
        table.sesler.push_back(resources.LoadClip(clip));
    return table;
}

static_assert(UIButtons::kAccountScene == AccountScene::kBuildIndex, "the menu's account control opens it");

}  // namespace

void GameScene::Build(Scene& scene, const GameOptions& options) {
    SceneAssets::Register(scene.engine().resources());
    AddCamera(scene);
    // First: it reads the saved game before the menu takes the pause from the time scale.
    scene.CreateObject("GameSaver").AddComponent<GameSaver>().dealRequest = options.deal;
    // Before the table: scenes start their components in the order made, and the menu must mute the
    // table's sound before the table plays the deal sound.
    UIButtons& menu = scene.CreateObject("UIButtons").AddComponent<UIButtons>();
    MenuShortcuts& shortcuts = menu.gameObject().AddComponent<MenuShortcuts>();
    QuitQuestion& quitQuestion = menu.gameObject().AddComponent<QuitQuestion>();
    // Before the table too: its Start makes the selection the input object, which a resumed game replaces.
    GameObject& input = scene.CreateObject("UserInput");
    input.AddComponent<UserInput>();
    input.AddComponent<KeyboardPlay>().focusRing = AddFocusRing(scene);
    // Before the table as well: the winnable deal is chosen before the table shuffles.
    GameObject& hintObject = scene.CreateObject("HintKeeper");
    hintObject.AddComponent<WinnableDeal>();
    HintKeeper& hint = hintObject.AddComponent<HintKeeper>();
    Solitaire& table = AddTable(scene, options.deal);
    // After the table, so that they start after it: they change what its scene start set up.
    TableLayout& layout = scene.CreateObject("TableLayout").AddComponent<TableLayout>();
    auto& colours = scene.CreateObject("DeckColours").AddComponent<DeckColours>();
    colours.twoColourSheet = SceneAssets::kFaceSheet;
    colours.fourColourSheet = SceneAssets::kFourColourFaceSheet;
    AddStock(scene, table, layout);
    AddTableau(scene, table);
    AddFoundations(scene, table, layout);
    GameObject& freePlace = scene.CreateObject("FreePlace");
    AddPlace(layout, freePlace, GameScene::FreePlaceX(false), GameScene::FreePlaceX(true));
    AddCardTemplate(scene, table);
    GameObject& canvas = AddCanvas(scene, table);
    AddScoreKeeper(scene, canvas, table, menu);
    AddMenu(scene, canvas, table, menu, options);
    AddLeaderboard(scene, canvas, table, menu);
    DealCodeObjects::Build(scene, canvas, *scene.FindIncludingInactive("HighScorePanel"), freePlace);
    StatsPanel::Build(scene, canvas);
    SettingsPanel::Build(scene, canvas);
    shortcuts.keysPanel = KeysPanel::Build(scene, canvas);
    MenuBar::BuildOverlays(scene, canvas, menu);
    AddHint(scene, canvas, hint);  // once its control is made, on the bar or in the "More" list
    QuitPanel::Build(scene, canvas, quitQuestion);
    AddBackdrop(scene);
    AdsObjects::Build(scene, options.ads, options.adUnitIds);
}

std::function<void(Scene&)> GameScene::Builder(GameOptions options) {
    return [options](Scene& scene) { Build(scene, options); };
}
