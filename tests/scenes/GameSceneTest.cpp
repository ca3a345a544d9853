/*
 * Checks the game scene as it is built: pile bases, wiring, artwork and layout, then the menu bar
 * and the extra controls on screens of several shapes. Table positions are in world units and menu
 * controls in screen pixels, so the layout tests bring cards through the camera before comparing
 * the two. Each test starts its own game, and what affects the layout, such as screen size, safe
 * area and handedness, is set before the start. Several tests go through the pointer, which shows
 * that a control can be reached and not merely that it exists.
 */
#include <gtest/gtest.h>

#include "flow/UIButtons.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/GameScene.h"
#include "scenes/SceneAssets.h"
#include "support/GameSceneEngine.h"
#include "table/Selectable.h"
#include "table/TableLayout.h"
#include "table/UpdateSprite.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using test_support::GameSceneEngine;

namespace {
// A pile base as the rules expect it: tag, picture, hit box and record.
const Selectable& ExpectBase(const GameObject& base, const std::string& tag) {
    EXPECT_EQ(base.tag, tag) << base.name;
    EXPECT_NE(base.GetComponent<engine::SpriteRenderer>(), nullptr) << base.name;
    EXPECT_NE(base.GetComponent<engine::BoxCollider2D>(), nullptr) << base.name;
    // The scale is taken in the world, with the parents' included, so a base under a scaled parent
    // still comes out card-sized.
    EXPECT_EQ(base.LossyScale(), (Vec3{GameScene::kBaseScale, GameScene::kBaseScale, 1})) << base.name;
    EXPECT_EQ(base.WorldPosition().z, 0.0f) << base.name;
    const Selectable* record = base.GetComponent<Selectable>();
    EXPECT_NE(record, nullptr) << base.name;
    return *record;
}

// The object the pointer goes down on at a world point, through the camera and the hit boxes.
GameObject* HitAt(GameSceneEngine& game, Vec3 world) {
    const engine::Camera& camera = *game.engine().mainCamera();
    // Goes to the screen and back, as a real press does, so a camera that maps the two differently
    // would show up here. Only x and y reach the hit test; the depth of the given point is not
    // used. On bare table there is no box and the result is null.
    const Vec3 screen = camera.WorldToScreenPoint(world);
    const Vec3 back = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
    engine::BoxCollider2D* box = engine::Physics2D::OverlapPoint(game.scene(), {back.x, back.y});
    return box ? &box->gameObject() : nullptr;
}
}  // namespace

TEST(GameScene, HasThePileBasesTheRulesFindByNameAndTag) {
    GameSceneEngine game;
    game.Start();
    Solitaire& table = game.table();

    const Selectable& stock = ExpectBase(game.object("DeckButton"), "Deck");
    EXPECT_FALSE(stock.faceUp);
    EXPECT_TRUE(table.deckButton == &game.object("DeckButton"));

    GameObject& root = game.object("Bottom");
    // Asserted so that the loop can index the children.
    ASSERT_EQ(root.children().size(), 7u);
    for (int i = 0; i < 7; ++i) {
        GameObject& base = *root.children()[static_cast<std::size_t>(i)];
        EXPECT_EQ(base.name, "Bottom" + std::to_string(i));
        const Selectable& record = ExpectBase(base, "Bottom");
        // The row of a column's base is the column's own number, 0 to 6, and on the foundations
        // below it is the foundation's, 0 to 3. Only the top flag tells the two kinds apart.
        EXPECT_EQ(record.row, i);
        EXPECT_TRUE(record.faceUp);
        EXPECT_FALSE(record.top);
        EXPECT_EQ(record.value, 0);
        // Compares identity: the table must refer to this very object, not to another of the same
        // name.
        EXPECT_TRUE(table.bottomPos[static_cast<std::size_t>(i)] == &base);
    }
    for (int k = 0; k < 4; ++k) {
        GameObject& base = game.object("Top" + std::to_string(k));
        const Selectable& record = ExpectBase(base, "Top");
        EXPECT_TRUE(record.top);
        EXPECT_EQ(record.row, k);
        // An empty foundation has value 0 and no suit, so an ace, value 1, is the next step up.
        EXPECT_EQ(record.value, 0);
        EXPECT_EQ(record.suit, "");
        EXPECT_TRUE(record.faceUp);
        EXPECT_TRUE(table.topPos[static_cast<std::size_t>(k)] == &base);
    }
}

TEST(GameScene, WiresTheTableItsSoundsLabelsAndTemplate) {
    GameSceneEngine game;
    game.Start();
    Solitaire& table = game.table();
    EXPECT_EQ(game.scene().FindObjectsOfType<Solitaire>().size(), 1u);
    EXPECT_TRUE(table.userInput == &game.input());
    EXPECT_TRUE(table.deckCountText == game.object("deckCountText").GetComponent<engine::Text>());
    EXPECT_TRUE(table.zamantext == game.object("zamantext").GetComponent<engine::Text>());
    EXPECT_TRUE(table.harakettext == game.object("harakettext").GetComponent<engine::Text>());
    for (const char* label : {"deckCountText", "zamantext", "harakettext"})
        EXPECT_NE(engine::Canvas::Of(game.object(label)), nullptr) << label;

    EXPECT_TRUE(table.seskaynagi == table.gameObject().GetComponent<engine::AudioSource>());
    // The order counts as well as the number, since the checks below tie each index to one sound.
    ASSERT_EQ(table.sesler.size(), 3u);
    EXPECT_EQ(table.sesler[0]->name, "deal");
    EXPECT_EQ(table.sesler[1]->name, "card");
    EXPECT_EQ(table.sesler[2]->name, "undo");
    // The sounds wait to be made until played, or until a backend has time for them.
    for (const engine::AudioClip* clip : table.sesler) EXPECT_FALSE(clip->Made()) << clip->name;
    // Makes the clips that are still waiting, after which each must have samples.
    game.engine().resources().MakeClips();
    for (const engine::AudioClip* clip : table.sesler) EXPECT_FALSE(clip->samples.empty()) << clip->name;

    const std::vector<const engine::Sprite*> sheet = game.engine().resources().LoadAll("NewCardSmall");
    ASSERT_EQ(sheet.size(), 52u);
    // The faces are matched to cards by index, so the table has to hold the sheet in its own
    // order, sprite for sprite.
    for (std::size_t i = 0; i < 52; ++i) EXPECT_EQ(table.cardFaces[i], sheet[i]);

    const GameObject& card = *table.cardPrefab;
    // The prefab is a template for the dealt cards, so what it has here, face down, not on a
    // foundation and showing the back, is how a new card begins.
    EXPECT_TRUE(card.IsTemplate());
    EXPECT_EQ(card.tag, "Card");
    const Selectable& record = *card.GetComponent<Selectable>();
    EXPECT_FALSE(record.faceUp);
    EXPECT_FALSE(record.top);
    EXPECT_FALSE(record.inDeckPile);
    const engine::Sprite* back = game.engine().resources().LoadSprite(SceneAssets::kCardBack);
    EXPECT_EQ(card.GetComponent<UpdateSprite>()->cardBack, back);
    // The renderer must already show the back, or a new card could show something else before its
    // picture is first updated.
    EXPECT_EQ(card.GetComponent<engine::SpriteRenderer>()->sprite, back);
    EXPECT_NE(card.GetComponent<engine::BoxCollider2D>(), nullptr);
}

TEST(GameScene, TheInputObjectIsTheSelectionAndNoCard) {
    GameSceneEngine game;
    game.Start();
    UserInput& input = game.input();
    // At the start slot1 refers to the input's own object. That is why the object must not look
    // like a card or a pile: it has no record, its name is not one of the deck's, and it holds
    // neither "Bottom" nor "Top".
    EXPECT_TRUE(input.slot1 == &input.gameObject());
    EXPECT_EQ(input.gameObject().GetComponent<Selectable>(), nullptr);
    const Solitaire::CardList names = Solitaire::GenerateDeck();
    EXPECT_EQ(std::find(names.begin(), names.end(), input.gameObject().name), names.end());
    EXPECT_EQ(input.gameObject().name.find("Bottom"), std::string::npos);
    EXPECT_EQ(input.gameObject().name.find("Top"), std::string::npos);
    EXPECT_EQ(input.HMoveCount, 0);
    EXPECT_FALSE(input.gameOver);
}

TEST(GameScene, LaysTheTableOutInRowsThatFitTheUprightScreen) {
    GameSceneEngine game;
    game.Start();
    Solitaire& table = game.table();
    const engine::Camera& camera = *game.engine().mainCamera();
    EXPECT_EQ(camera.orthographicSize, GameScene::kOrthographicSize);
    // The orthographic size is half the height of the view; times the aspect ratio it gives half
    // the width. On a 1080 by 1920 screen the aspect is 0.5625.
    const float halfWidth = camera.orthographicSize * camera.Aspect(game.engine().screen());
    const float halfHeight = camera.orthographicSize;

    const Vec2 card{SceneAssets::kCardSize.x * GameScene::kBaseScale,
                    SceneAssets::kCardSize.y * GameScene::kBaseScale};
    EXPECT_NEAR(card.x, 0.68f, 0.01f);
    EXPECT_NEAR(card.y, 0.95f, 0.01f);

    const Vec3 stock = table.deckButton->WorldPosition();
    for (int i = 0; i < 7; ++i) {
        const Vec3 p = table.bottomPos[static_cast<std::size_t>(i)]->WorldPosition();
        EXPECT_NEAR(p.x, GameScene::ColumnX(i), 1e-6f);
        EXPECT_EQ(p.y, table.bottomPos[0]->WorldPosition().y);
        // The card's centre plus half its width has to stay inside the view, on the left as on the
        // right.
        EXPECT_LE(std::abs(p.x) + card.x / 2, halfWidth) << "column " << i << " is on the screen";
        if (i > 0) {
            // Columns further apart than a card is wide leave a gap between neighbours.
            EXPECT_GT(p.x - table.bottomPos[static_cast<std::size_t>(i - 1)]->WorldPosition().x, card.x);
        }
    }
    EXPECT_EQ(stock.x, table.bottomPos[0]->WorldPosition().x);
    for (int k = 0; k < 4; ++k) {
        const Vec3 p = table.topPos[static_cast<std::size_t>(k)]->WorldPosition();
        // The four foundations stand above columns 3 to 6 and the stock above column 0, which
        // leaves the room between them for the waste.
        EXPECT_EQ(p.x, table.bottomPos[static_cast<std::size_t>(3 + k)]->WorldPosition().x);
        EXPECT_EQ(p.y, stock.y);
    }
    const float rowGap = (stock.y - card.y / 2) - (table.bottomPos[0]->WorldPosition().y + card.y / 2);
    EXPECT_GT(rowGap, 0.1f) << "the rows do not overlap";
    EXPECT_LE(stock.y + card.y / 2, halfHeight - GameScene::kMenuBarHeight) << "room for the menu";

    // A waste card, 4.9 local right of the stock base, lies 0.7 to its right and clear of it.
    EXPECT_NEAR(4.9f * table.deckButton->LossyScale().x, 0.7f, 1e-6f);

    // The longest column: six face-down cards, then a run of twelve, each 2.5 below the card it lies on.
    const float coveredStep = 2.5f * GameScene::kBaseScale;
    EXPECT_LT(0.2f, card.y);
    EXPECT_LT(coveredStep, card.y) << "a covered card's top edge stays in view";
    EXPECT_GT(coveredStep, 0.3f) << "and shows enough of it to read its corner";
    // A run from king to ace is 13 cards and so 12 steps. That makes 1.2 for the face-down cards,
    // about 4.29 for the run and about 0.48 for half a card: nearly 6 units below the base's
    // centre.
    const float lowest = table.bottomPos[6]->WorldPosition().y - 6 * 0.2f - 12 * coveredStep - card.y / 2;
    EXPECT_GE(lowest, -halfHeight + GameScene::kBannerHeight) << "room for the ad banner";
}

TEST(GameScene, APressOnABaseReachesItThroughTheCamera) {
    GameSceneEngine game;
    game.StartAndDeal();
    Solitaire& table = game.table();
    EXPECT_EQ(HitAt(game, table.deckButton->WorldPosition()), &*table.deckButton);
    EXPECT_EQ(HitAt(game, table.topPos[2]->WorldPosition()), &*table.topPos[2]);
    GameObject& column3 = *table.bottomPos[3];
    const Vec3 base = column3.WorldPosition();
    // The first card lies level with the base and each further one 0.2 lower. Half a card is about
    // 0.475, so at 0.4 above the centre only the first card still covers the point; the second
    // one's top edge is at about 0.275.
    EXPECT_EQ(HitAt(game, {base.x, base.y + 0.4f, 0}), column3.children()[0])
        << "the lowest card's top edge, clear of the card dealt on it, is in front of the base";
    // The third card is 0.4 down and its top edge is about 0.075 above the base's centre, so it
    // covers the point. The fourth, 0.6 down, starts below it.
    EXPECT_EQ(HitAt(game, base), column3.children()[2]) << "the nearest card that covers the point";
    const Vec3 top = column3.children().back()->WorldPosition();
    // A point 0.3 below the last card's centre is still on that card, whose half height is about
    // 0.475.
    EXPECT_EQ(HitAt(game, {top.x, top.y - 0.3f, 0}), column3.children().back());
    EXPECT_EQ(HitAt(game, {0, -4.5f, 0}), nullptr) << "empty table";
}

TEST(GameScene, RegistersItsArtworkOncePerEngine) {
    GameSceneEngine game;
    game.Start();
    engine::Resources& resources = game.engine().resources();
    // The pointers are kept to be compared after the reload: the same addresses show that the
    // artwork was not registered a second time.
    const engine::Sprite* back = resources.LoadSprite(SceneAssets::kCardBack);
    const std::vector<const engine::Sprite*> faces = resources.LoadAll(SceneAssets::kFaceSheet);
    for (const char* name : {SceneAssets::kBaseColumn, SceneAssets::kBaseFoundation, SceneAssets::kBaseStock,
                             SceneAssets::kBaseRestack, SceneAssets::kCardBack}) {
        const engine::Sprite* sprite = resources.LoadSprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->size, SceneAssets::kCardSize) << name;
    }
    const Solitaire::CardList names = Solitaire::GenerateDeck();
    for (std::size_t i = 0; i < 52; ++i) {
        // Face i has to be the card that is i-th in the generated deck, because names and pictures
        // are paired by index.
        EXPECT_EQ(faces[i]->name, names[i]);
        EXPECT_EQ(faces[i]->size, SceneAssets::kCardSize);
    }

    // Loading the scene again builds a new table while the engine and its resources stay, which is
    // the case where artwork could be added twice.
    game.engine().LoadScene(GameScene::kBuildIndex);  // a new game
    game.Start();
    EXPECT_EQ(resources.LoadSprite(SceneAssets::kCardBack), back);
    EXPECT_EQ(resources.LoadAll(SceneAssets::kFaceSheet), faces);
    EXPECT_EQ(game.table().cardFaces[0], faces[0]);
    EXPECT_EQ(game.scene().FindObjectsOfType<Solitaire>().size(), 1u);
}

namespace {
const std::vector<std::string> kBarControls{
    "ResetScene",    "MyUndoThingy",    "Redo",       "Pause",    "UltimateUndo", "SesEfekti",
    "OtomatikBitir", "LoadLeaderboard", "Statistics", "Settings", "OpenAccount",  "HesabiKapat",
    "myQuit"};
// These are in the scene only when the game is started with the debug option on.
const std::vector<std::string> kDebugControls{"DebugTusu", "MyGetLast", "MyHistoryDebug"};

engine::Rect ScreenRect(GameSceneEngine& game, const std::string& name) {
    return game.object(name).GetComponent<engine::RectTransform>()->ScreenRect();
}

Vec2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Press and release each get a frame of their own, so the engine sees the pointer go down before
// it comes up.
void TapAt(GameSceneEngine& game, Vec2 point) {
    game.engine().pointer().Press(point);
    game.Frames(1);
    game.engine().pointer().Release(point);
    game.Frames(1);
}

// A tap on the control, on the bar or, when the bar has no room for it, in the "More" list.
void TapControl(GameSceneEngine& game, const std::string& name) {
    // Find does not return a control in the closed list, and that is the sign to open More first.
    // The control's place is read only after that tap.
    if (!game.scene().Find(name)) TapAt(game, Centre(ScreenRect(game, "More")));
    TapAt(game, Centre(ScreenRect(game, name)));
}
}  // namespace

TEST(GameSceneMenu, TheTopBarHoldsTheClockTheMovesAndOnePressableControlPerOperation) {
    GameSceneEngine game;
    game.Start();
    const engine::Rect bar = ScreenRect(game, "MenuBar");
    const engine::Screen& screen = game.engine().screen();
    EXPECT_NEAR(bar.y + bar.height, static_cast<float>(screen.height), 0.5f) << "at the top of the screen";
    // The top row's centre plus half a card is the highest point the cards reach in the world; the
    // camera turns it into pixels to compare with the bar's lower edge.
    const float tableTop = GameScene::kTopRowY + SceneAssets::kCardSize.y * GameScene::kBaseScale / 2;
    const Vec3 tableTopOnScreen = game.engine().mainCamera()->WorldToScreenPoint({0, tableTop, 0});
    EXPECT_GE(bar.y, tableTopOnScreen.y) << "clear of the top row of cards";

    std::vector<std::string> all{"zamantext", "harakettext", "More"};
    for (const std::string& name : kBarControls) {
        if (game.scene().Find(name))
            all.push_back(name);
        else
            EXPECT_EQ(game.object(name).parent(), game.scene().FindIncludingInactive("MoreList"))
                << name << ": in the More list";
    }
    // Clock, moves and More are always in the list, so at least seven entries mean that four or
    // more controls found room on the bar itself.
    EXPECT_GE(all.size(), 3u + 4u) << "the four most used controls on the bar";
    for (std::size_t i = 0; i < all.size(); ++i) {
        const engine::Rect r = ScreenRect(game, all[i]);
        EXPECT_TRUE(game.object(all[i]).parent() == &game.object("MenuBar")) << all[i];
        EXPECT_GE(r.x, bar.x) << all[i];
        EXPECT_LE(r.x + r.width, bar.x + bar.width) << all[i];
        EXPECT_GE(r.y, bar.y) << all[i];
        EXPECT_LE(r.y + r.height, bar.y + bar.height) << all[i];
        // Looking only at the earlier entries compares each pair once and never a rectangle with
        // itself.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(r, ScreenRect(game, all[j]))) << all[i] << all[j];
    }
    for (const std::string& name : kBarControls) {
        if (game.scene().Find(name)) {
            // Only controls on the bar are hit-tested, as those in the closed list cannot take a
            // press.
            EXPECT_EQ(game.engine().HitTest(Centre(ScreenRect(game, name))), &game.object(name)) << name;
        }
        const auto& listeners = game.object(name).GetComponent<engine::Button>()->onClick;
        // Both sides are booleans, so this fails either way round: for a control that does nothing
        // although the menu has its operation, and for one that is bound without having any.
        EXPECT_EQ(listeners.empty(), UIButtons::FindOperation(name) == nullptr)
            << name << ": bound exactly when the menu has the operation";
    }
    for (const std::string& name : kDebugControls) EXPECT_EQ(game.scene().Find(name), nullptr) << name;
}

TEST(GameSceneMenu, TheControlsShowTheirPictures) {
    GameSceneEngine game;
    game.Start();
    auto shown = [&](const std::string& name) {
        // A missing sprite gives an empty name, so it shows as a failed comparison and not as a
        // crash.
        const engine::Sprite* s = game.object(name).GetComponent<engine::UiImage>()->sprite;
        return s ? s->name : "";
    };
    EXPECT_EQ(shown("ResetScene"), SceneAssets::kIconNewGame);
    EXPECT_EQ(shown("MyUndoThingy"), SceneAssets::kIconUndo);
    EXPECT_EQ(shown("UltimateUndo"), SceneAssets::kIconUndoAll);
    EXPECT_EQ(shown("Pause"), SceneAssets::kIconPause);
    // The two settings are made of two images: the control's own shows the on state, and the
    // object with "Icon" added to its name shows the emblem.
    EXPECT_EQ(shown("SesEfekti"), SceneAssets::kButonAcik);
    EXPECT_EQ(shown("SesEfektiIcon"), SceneAssets::kIconSound);
    EXPECT_EQ(shown("OtomatikBitir"), SceneAssets::kButonAcik);
    EXPECT_EQ(shown("OtomatikBitirIcon"), SceneAssets::kIconAutoFinish);
    EXPECT_EQ(shown("myQuit"), SceneAssets::kIconQuit);
    UIButtons& menu = game.menu();
    EXPECT_TRUE(menu.uibuttonssolitaire == &game.table());
    EXPECT_TRUE(menu.myUserInput == &game.input());
}

TEST(GameSceneMenu, APressOnAControlRunsItsOperation) {
    GameSceneEngine game;
    game.StartAndDeal();
    TapControl(game, "SesEfekti");
    // The setting is read from the stored preferences, so the press has to have saved it, not just
    // changed the picture.
    EXPECT_EQ(game.engine().prefs().GetInt(UIButtons::kSoundKey), 1);
    TapControl(game, "OtomatikBitir");
    EXPECT_EQ(game.engine().prefs().GetInt(UIButtons::kAutoFinishKey), 1);
    TapControl(game, "Pause");
    EXPECT_TRUE(game.menu().paused);
    // The second press has to undo the first, so Pause is a switch and can be reached while the
    // game is paused.
    TapControl(game, "Pause");
    EXPECT_FALSE(game.menu().paused);

    // The reference does not keep the table alive: it turns false once the old scene's table is
    // destroyed, which shows that a new one was built and not the old one dealt again.
    const engine::Ref<Solitaire> before(game.table());
    TapControl(game, "ResetScene");
    EXPECT_FALSE(before);
    EXPECT_EQ(game.scene().FindObjectsOfType<Solitaire>().size(), 1u);

    // Quitting comes last, since it asks the engine to end.
    TapControl(game, "myQuit");
    EXPECT_TRUE(game.engine().QuitRequested());
}

TEST(GameSceneMenu, TheDebugOptionAddsTheDiagnosticControlsClearOfThePiles) {
    GameSceneEngine game(12345, GameOptions{true, nullptr, {}});
    game.StartAndDeal();
    for (const std::string& name : kDebugControls) {
        const engine::Rect r = ScreenRect(game, name);
        EXPECT_EQ(game.engine().HitTest(Centre(r)), &game.object(name)) << name;
        EXPECT_EQ(game.object(name).GetComponent<engine::Button>()->onClick.empty(),
                  UIButtons::FindOperation(name) == nullptr)
            << name;
    }
    const engine::Camera& camera = *game.engine().mainCamera();
    Solitaire& table = game.table();
    const Vec3 stock = table.deckButton->WorldPosition();
    // The waste has no base of its own, so its place is given as 0.7 to the right of the stock.
    std::vector<Vec3> piles{stock, {stock.x + 0.7f, stock.y, 0}};
    for (const auto& top : table.topPos) piles.push_back(top->WorldPosition());
    const Vec2 card{SceneAssets::kCardSize.x * GameScene::kBaseScale,
                    SceneAssets::kCardSize.y * GameScene::kBaseScale};
    for (const Vec3& pile : piles) {
        const Vec3 a = camera.WorldToScreenPoint({pile.x - card.x / 2, pile.y - card.y / 2, 0});
        const Vec3 b = camera.WorldToScreenPoint({pile.x + card.x / 2, pile.y + card.y / 2, 0});
        const engine::Rect onScreen{a.x, a.y, b.x - a.x, b.y - a.y};
        for (const std::string& name : kDebugControls)
            EXPECT_FALSE(Overlap(ScreenRect(game, name), onScreen))
                << name << " covers a pile at x " << pile.x;
    }

    // A waste card exists twice, as a name in the list and as an object under the stock, so both
    // are made by hand to give the button something to clear.
    table.tripsOnDisplay.push_back(table.deck.front());
    game.scene().Instantiate(*table.cardPrefab, stock, &*table.deckButton).name = table.deck.front();
    TapAt(game, Centre(ScreenRect(game, "DebugTusu")));
    EXPECT_TRUE(table.deckButton->children().empty()) << "the debug button cleared the waste";
}

namespace {
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    // A control that lies exactly on the edge of the area must pass, though scaling may put it a
    // hair outside.
    constexpr float kSlack = 0.01f;  // rounding of the canvas's scale
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// A card-sized world rectangle centred at `at`, on the screen, through the camera.
engine::Rect CardOnScreen(GameSceneEngine& game, Vec3 at) {
    const Vec2 card{SceneAssets::kCardSize.x * GameScene::kBaseScale,
                    SceneAssets::kCardSize.y * GameScene::kBaseScale};
    const engine::Camera& camera = *game.engine().mainCamera();
    // Two opposite corners are enough: the camera looks straight at the table, so the rectangle
    // stays upright and its size is the difference between them.
    const Vec3 a = camera.WorldToScreenPoint({at.x - card.x / 2, at.y - card.y / 2, 0});
    const Vec3 b = camera.WorldToScreenPoint({at.x + card.x / 2, at.y + card.y / 2, 0});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// The stock card's rectangle on the screen.
engine::Rect StockOnScreen(GameSceneEngine& game) {
    return CardOnScreen(game, game.table().deckButton->WorldPosition());
}
}  // namespace

TEST(GameSceneMenu, OnAScreenWithACutOutEveryControlLiesInTheSafeAreaAndTheStockKeepsItsCountBelowIt) {
    struct Case {
        const char* name;
        engine::Rect safeArea;
    };
    const Case cases[] = {
        {"no cut-out", {0, 0, 1080, 1920}},     {"a notch along the top", {0, 0, 1080, 1824}},
        {"a deeper notch", {0, 0, 1080, 1800}}, {"a notch and a rounded bottom", {0, 60, 1080, 1780}},
        {"rounded sides", {40, 0, 1000, 1920}},
    };
    // Filled by the first case, which therefore has to stay first: the others are compared with
    // the gap it measures.
    float gapWithoutCutOut = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSceneEngine game;
        // Set before the game starts, so that the scene is laid out for this area from the
        // beginning.
        game.engine().screen().safeArea = c.safeArea;
        game.StartAndDeal();
        int checked = 0;
        game.scene().ForEachObject([&](const GameObject& o) {
            // Counts only what is visible and can be pressed or read. Backgrounds are passed over,
            // so they may reach under the cut-out.
            if (!o.ActiveInHierarchy() || !o.GetComponent<engine::RectTransform>()) return;
            if (!o.GetComponent<engine::Button>() && !o.GetComponent<engine::Text>()) return;
            if (o.name == "deckCountText") return;  // it goes with the stock card, checked below
            ++checked;
            EXPECT_TRUE(Inside(o.GetComponent<engine::RectTransform>()->ScreenRect(), c.safeArea)) << o.name;
        });
        // At least 13 + 2 = 15 objects must have been looked at; otherwise a filter that lets
        // nothing through would pass unnoticed.
        EXPECT_GE(checked, static_cast<int>(kBarControls.size()) + 2)
            << "the bar's controls, clock and moves";
        const engine::Rect bar = ScreenRect(game, "MenuBar");
        // With a safe area of 60 to 1840, the bar's top edge has to be at 1840, not at the
        // screen's 1920.
        EXPECT_NEAR(bar.y + bar.height, c.safeArea.y + c.safeArea.height, 0.5f)
            << "along the top of the safe area";
        EXPECT_GE(bar.y, StockOnScreen(game).y + StockOnScreen(game).height) << "clear of the top row";

        const engine::Rect stock = StockOnScreen(game);
        const engine::Rect count = ScreenRect(game, "deckCountText");
        EXPECT_FALSE(Overlap(count, stock)) << "the count lies under the stock card, not on it";
        EXPECT_NEAR(Centre(count).x, Centre(stock).x, 0.5f);
        // Measured from the card's lower edge down to the middle of the count, so it is positive
        // when the count lies below the card.
        const float gap = stock.y - Centre(count).y;
        if (c.safeArea == engine::Rect{0, 0, 1080, 1920}) gapWithoutCutOut = gap;
        EXPECT_NEAR(gap, gapWithoutCutOut, 0.5f) << "as far below the stock as on a screen without one";
    }
}

// The deal code's three controls and the diagnostic ones on every screen shape, in either layout: each
// takes its own presses and covers no pile (the waste's place included), no menu control, no other of
// them and not the stock's count.
TEST(GameSceneMenu, TheDealCodeAndTheDiagnosticControlsCoverNoPileOnEveryScreen) {
    struct Case {
        const char* name;
        int width, height;
        engine::Rect safeArea;
    };
    const Case cases[] = {
        {"portrait phone", 1080, 1920, {0, 0, 1080, 1920}},
        {"tall phone", 1080, 2400, {0, 0, 1080, 2400}},
        {"wide window", 1440, 1920, {0, 0, 1440, 1920}},
        {"a notch", 1080, 1920, {0, 0, 1080, 1824}},
        {"a notch and rounded sides", 1080, 2400, {40, 60, 1000, 2220}},
    };
    const std::vector<std::string> dealCode{"CopyDealCode", "playCodeField", "PlayCode"};
    for (const Case& c : cases) {
        // Five screens in two layouts make ten games, each with an engine of its own so that the
        // left-handed setting does not carry over.
        for (const bool left : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (left ? ", left-handed" : ", right-handed"));
            GameSceneEngine game(12345, GameOptions{true, nullptr, {}});
            game.engine().screen().SetSize(c.width, c.height);
            game.engine().screen().safeArea = c.safeArea;
            // Left unset for the right-handed round, which thus also checks the layout of a player
            // who has never chosen one.
            if (left) game.engine().prefs().SetInt(TableLayout::kLeftHandedKey, 1);
            game.StartAndDeal();

            Solitaire& table = game.table();
            const Vec3 stock = table.deckButton->WorldPosition();
            // The left-handed layout puts the waste on the other side of the stock, hence the
            // change of sign. With the foundations and columns added below, 4 + 4 + 7 = 15 places
            // must stay clear.
            std::vector<std::pair<std::string, engine::Rect>> keepClear{
                {"the stock", CardOnScreen(game, stock)},
                {"the waste", CardOnScreen(game, {stock.x + (left ? -0.7f : 0.7f), stock.y, 0})},
                {"the stock's count", ScreenRect(game, "deckCountText")},
                {"the menu bar", ScreenRect(game, "MenuBar")}};
            for (const auto& base : table.topPos)
                keepClear.emplace_back(base->name, CardOnScreen(game, base->WorldPosition()));
            for (const auto& base : table.bottomPos)
                keepClear.emplace_back(base->name, CardOnScreen(game, base->WorldPosition()));

            std::vector<std::string> controls = dealCode;
            controls.insert(controls.end(), kDebugControls.begin(), kDebugControls.end());
            // Six controls, three for the deal code and three diagnostic, are each checked against
            // the places, the safe area and the controls after them in the list, so each pair
            // comes up once.
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const std::string& name = controls[i];
                const engine::Rect r = ScreenRect(game, name);
                EXPECT_EQ(game.engine().HitTest(Centre(r)), &game.object(name)) << name;
                EXPECT_TRUE(Inside(r, game.engine().screen().SafeRect())) << name;
                for (const auto& [what, place] : keepClear)
                    EXPECT_FALSE(Overlap(r, place)) << name << " covers " << what;
                for (std::size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(Overlap(r, ScreenRect(game, controls[j]))) << name << " and " << controls[j];
            }
        }
    }
}
