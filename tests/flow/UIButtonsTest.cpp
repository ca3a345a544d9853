/*
 * Exercises the game menu's commands, mostly by calling them directly on a running game scene and
 * looking at the scene, the preferences and the log afterwards. Loading a scene and destroying
 * objects take effect in a later frame, so the tests run frames between a command and its checks,
 * and fetch the menu and table again after a new game. Both stored settings are inverted: 0 or no
 * value means on, another value means off. GetAllObjectsInScene collects the list that Respawn
 * then works through, so the two are tested as a pair. Tests of what outlives the game build a
 * second engine or read the preferences from the same directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "flow/UIButtons.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Text.h"
#include "scenes/SceneAssets.h"
#include "support/GameSceneEngine.h"
#include "support/LaidOutTable.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "table/Selectable.h"

using engine::GameObject;
using engine::Vec3;
using test_support::GameSceneEngine;
using test_support::TempDir;

namespace {
// The sprite a setting's button shows, as the name of the picture.
std::string Shown(const engine::Ref<engine::UiImage>& button) {
    return button && button->sprite ? button->sprite->name : "";
}

bool Muted(GameSceneEngine& game) { return game.table().seskaynagi->mute; }

// Adds one for each object whose name matches, since the comparison counts as 0 or 1. Tests use it
// where a lookup by name would not notice a second object.
int CountNamed(const engine::Scene& scene, const std::string& name) {
    int n = 0;
    scene.ForEachObject([&](GameObject& o) { n += o.name == name; });
    return n;
}

// The size of the map tells how many different cards there are, and the count under each name
// reveals duplicates. A plain total would let one lost card and one doubled card cancel out.
std::map<std::string, int> CardObjectsByName(const engine::Scene& scene) {
    std::map<std::string, int> names;
    scene.ForEachObject([&](GameObject& o) {
        if (o.tag == "Card") ++names[o.name];
    });
    return names;
}
}  // namespace

TEST(MenuSettings, OnAFreshDeviceBothAreOnAndTheSoundPlays) {
    GameSceneEngine game;
    game.Start();
    UIButtons& menu = game.menu();
    EXPECT_EQ(Shown(menu.SesAcikBtn), SceneAssets::kButonAcik);
    EXPECT_EQ(Shown(menu.OtomatikBitirBtn), SceneAssets::kButonAcik);
    EXPECT_FALSE(Muted(game));
    EXPECT_EQ(game.sounds.played(), std::vector<std::string>{"deal"});
    EXPECT_FALSE(game.engine().prefs().HasKey(UIButtons::kSoundKey)) << "reading a setting stores nothing";
}

TEST(MenuSettings, EachToggleFlipsItsKeyAndPictureAndTwiceGivesTheFirstState) {
    // Pointers to members let one body test both settings: the method that toggles and the button
    // whose picture follows.
    struct Case {
        const char* key;
        void (UIButtons::*toggle)();
        engine::Ref<engine::UiImage> UIButtons::*button;
    };
    for (Case c :
         {Case{UIButtons::kSoundKey, &UIButtons::SesEfekti, &UIButtons::SesAcikBtn},
          Case{UIButtons::kAutoFinishKey, &UIButtons::OtomatikBitir, &UIButtons::OtomatikBitirBtn}}) {
        GameSceneEngine game;
        game.Start();
        UIButtons& menu = game.menu();
        engine::Prefs& prefs = game.engine().prefs();
        (menu.*c.toggle)();
        // The fallback of -1 tells a missing key from a stored 0. The first toggle goes from on to
        // off and stores 1, the second goes back to on and stores 0.
        EXPECT_EQ(prefs.GetInt(c.key, -1), 1) << c.key;
        EXPECT_EQ(Shown(menu.*c.button), SceneAssets::kButonKapali) << c.key;
        (menu.*c.toggle)();
        EXPECT_EQ(prefs.GetInt(c.key, -1), 0) << c.key;
        EXPECT_EQ(Shown(menu.*c.button), SceneAssets::kButonAcik) << c.key;
    }
}

TEST(MenuSettings, TheSoundButtonMutesEverySoundOfTheTable) {
    GameSceneEngine game;
    game.Start();
    // Drops the deal sound that was recorded at the start, so the lists below hold just what
    // PlayClip adds.
    game.sounds.Clear();
    game.menu().SesEfekti();
    EXPECT_TRUE(Muted(game));
    game.table().PlayClip(1);
    EXPECT_TRUE(game.sounds.played().empty());
    game.menu().SesEfekti();
    EXPECT_FALSE(Muted(game));
    game.table().PlayClip(1);
    EXPECT_EQ(game.sounds.played(), std::vector<std::string>{"card"});
}

TEST(MenuSettings, SurviveARestartEvenWithoutAnOrderlyExit) {
    TempDir dir;
    {
        GameSceneEngine first(7, {}, dir.path());
        first.Start();
        first.menu().SesEfekti();
        first.menu().OtomatikBitir();
        // No save at the end: the engine goes away as if the app had been killed.
    }
    GameSceneEngine second(7, {}, dir.path());
    second.Start();
    UIButtons& menu = second.menu();
    EXPECT_EQ(Shown(menu.SesAcikBtn), SceneAssets::kButonKapali);
    EXPECT_EQ(Shown(menu.OtomatikBitirBtn), SceneAssets::kButonKapali);
    EXPECT_TRUE(Muted(second));
    EXPECT_TRUE(second.sounds.played().empty()) << "muted before the deal sound of the new game";
    EXPECT_EQ(second.engine().prefs().GetInt(UIButtons::kAutoFinishKey), 1);
}

TEST(MenuSettings, AnyStoredValueButZeroReadsAsOffAndTheFirstPressTurnsItOn) {
    TempDir dir;
    {
        // Writes the file with no game running. The block ends the writer and the preferences
        // before the game opens the same file.
        engine::Log log;
        engine::FileWriter writer(log);
        engine::Prefs prefs(log, writer, dir.path() / "prefs.json");
        prefs.SetInt(UIButtons::kSoundKey, 2);
        prefs.Save();
    }
    GameSceneEngine game(7, {}, dir.path());
    game.Start();
    EXPECT_TRUE(Muted(game));
    EXPECT_EQ(Shown(game.menu().SesAcikBtn), SceneAssets::kButonKapali);
    // The stored 2 must become 0. A toggle that computed one minus the value would give -1, which
    // still reads as off.
    game.menu().SesEfekti();
    EXPECT_FALSE(Muted(game));
    EXPECT_EQ(game.engine().prefs().GetInt(UIButtons::kSoundKey), 0);
}

TEST(Pause, TogglesTheTimeScaleTheFlagAndTheButtonPicture) {
    GameSceneEngine game;
    game.Start();
    UIButtons& menu = game.menu();
    engine::Time& time = game.engine().time();
    EXPECT_EQ(Shown(menu.pauseBtn), SceneAssets::kIconPause);
    menu.Pause();
    EXPECT_EQ(time.timeScale, 0.0f);
    EXPECT_TRUE(menu.paused);
    EXPECT_EQ(Shown(menu.pauseBtn), SceneAssets::kIconPlay);
    menu.Pause();
    EXPECT_EQ(time.timeScale, 1.0f);
    EXPECT_FALSE(menu.paused);
    EXPECT_EQ(Shown(menu.pauseBtn), SceneAssets::kIconPause);
    EXPECT_FALSE(game.engine().prefs().HasKey("paused")) << "the pause is not stored";
}

TEST(Pause, OfAnyLengthStopsTheClockTweensTheDealAndDelayedCalls) {
    // A single frame, a few seconds and an hour. Each length gets an engine of its own.
    for (double seconds : {1.0 / 60, 5.0, 3600.0}) {
        GameSceneEngine game;
        // Stops in the middle of the deal, so there is still something for the pause to hold up.
        game.Frames(20);
        Solitaire& table = game.table();
        GameObject& card = *table.bottomPos[0]->children().front();  // dealt first
        // A tween and a delayed call are started beside the deal and the clock, so four kinds of
        // running work are caught by the same pause. The one frame that follows gets the tween
        // going but is far shorter than the 0.1 seconds of the call.
        game.engine().tween().MoveLocal(card, {0, 10, 0}, 1.0f);
        int calls = 0;
        table.Invoke("later", 0.1f, [&] { ++calls; });
        game.Frames(1);
        const int dealt = game.CardObjects();
        const float clock = table.toplamzaman;
        const std::string clockText = table.zamantext->text;
        const Vec3 cardAt = card.localPosition;

        game.menu().Pause();
        // Splits the time into frames of at most one second: 5.0 gives five frames of 1.0, while
        // 1/60 gives one frame of just that length.
        for (double left = seconds; left > 0; left -= 1.0) game.engine().Frame(std::min(left, 1.0));
        EXPECT_EQ(game.CardObjects(), dealt) << seconds;
        // Compared exactly, without a tolerance, because a paused clock must not gain even a
        // rounding error.
        EXPECT_EQ(table.toplamzaman, clock) << seconds;
        EXPECT_EQ(table.zamantext->text, clockText) << seconds;
        EXPECT_EQ(card.localPosition, cardAt) << seconds;
        EXPECT_EQ(calls, 0) << seconds;

        game.menu().Pause();
        // 120 frames are two seconds of play, enough for the one-second tween, the delayed call
        // and the rest of the deal. The clock therefore stands about 2.0 above its value at the
        // pause.
        game.Frames(120);
        EXPECT_EQ(game.CardObjects(), 28) << "the deal goes on after the pause";
        EXPECT_EQ(card.localPosition, (Vec3{0, 10, 0}));
        EXPECT_EQ(calls, 1);
        EXPECT_NEAR(table.toplamzaman, clock + 2.0f, 0.05f) << "the clock resumes where it stopped";
    }
}

TEST(ResetScene, DealsAFreshGameInAFreshSceneKeepingOnlyTheKeptObjects) {
    TempDir dir;
    std::size_t objectsAfterReset = 0;
    {
        GameSceneEngine game(7, {}, dir.path());
        game.StartAndDeal();
        engine::Scene& before = game.scene();
        GameObject& kept = before.CreateObject("Kept");
        before.DontDestroyOnLoad(kept);
        // These references turn false when their object is destroyed, so they can still be asked
        // after the scene has gone. The plain reference to the old scene must not be used after
        // the reset.
        const engine::Ref<GameObject> keptRef(kept);
        const engine::Ref<Solitaire> oldTable(game.table());
        const engine::Ref<GameObject> oldCard(game.table().bottomPos[0]->children().front());
        const std::string oldShuffle = game.table().kartlarinsirasi;
        // Gives the old game a move count other than zero, and the frames after it some time on
        // the clock, so the "00:00" and "0" checked later really come from the reset.
        game.input().HMoveCount = 5;
        game.Frames(60);
        // Set without a save. The value can be found on disk at the end because the reset itself
        // saves the preferences.
        game.engine().prefs().SetFloat("besttime", 83.46f);

        game.menu().ResetScene();
        game.Frames(2);

        EXPECT_FALSE(oldTable) << "the old table went with its scene";
        EXPECT_FALSE(oldCard);
        EXPECT_TRUE(keptRef);
        EXPECT_EQ(CountNamed(game.scene(), "Kept"), 1);
        EXPECT_EQ(game.scene().buildIndex(), GameScene::kBuildIndex);
        // Fetched again, since the table from before the reset no longer exists.
        Solitaire& table = game.table();
        EXPECT_NE(table.kartlarinsirasi, oldShuffle) << "a new shuffle";
        EXPECT_EQ(table.zamantext->text, "00:00");
        EXPECT_EQ(table.harakettext->text, "0");
        EXPECT_LT(table.toplamzaman, 0.1f);
        game.Frames(90);
        // Seven columns of one to seven cards: 1 + 2 + ... + 7 = 28.
        EXPECT_EQ(game.CardObjects(), 28);
        objectsAfterReset = game.scene().ObjectCount();
    }
    // After the first engine is gone: the ad manager's kept instance is class-wide, one per run.
    GameSceneEngine fresh(7);
    // Runs as many frames as the other game did after its reset, so both scenes are counted at the
    // same stage. The one extra object there is the kept one.
    fresh.Frames(2 + 90);
    EXPECT_EQ(objectsAfterReset, fresh.scene().ObjectCount() + 1) << "nothing else survives";

    engine::Log log;
    engine::FileWriter writer(log);
    EXPECT_FLOAT_EQ(engine::Prefs(log, writer, dir.path() / "prefs.json").GetFloat("besttime"), 83.46f)
        << "the preferences were saved before the new game";
}

TEST(ResetScene, WhilePausedTheNewGameBeginsPausedAndSaysSo) {
    GameSceneEngine game;
    game.Start();
    game.menu().Pause();
    game.menu().ResetScene();
    game.Frames(60);
    // The old menu went with its scene. The new one has to take its flag and picture from the time
    // scale, which belongs to the engine and outlives the scene.
    UIButtons& menu = game.menu();
    EXPECT_EQ(game.engine().time().timeScale, 0.0f) << "the new game leaves the time scale alone";
    EXPECT_TRUE(menu.paused);
    EXPECT_EQ(Shown(menu.pauseBtn), SceneAssets::kIconPlay);
    // A second's worth of frames has passed and no card is out: the deal waits for the pause to
    // end.
    EXPECT_EQ(game.CardObjects(), 0);
    menu.Pause();
    game.Frames(90);
    EXPECT_FALSE(menu.paused);
    EXPECT_EQ(game.CardObjects(), 28);
}

TEST(Respawn, ReplacesEachLiveCardAndBaseOnceAndSkipsTemplatesAndTheDead) {
    GameSceneEngine game;
    game.StartAndDeal();
    UIButtons& menu = game.menu();
    engine::Scene& scene = game.scene();
    GameObject& gone = *game.table().bottomPos[6]->children().back();
    // Copied now, because the object is destroyed before the name is looked up again.
    const std::string goneName = gone.name;
    std::map<std::string, Vec3> placeBefore;
    scene.ForEachObject([&](GameObject& o) {
        if (o.GetComponent<Selectable>()) placeBefore[o.name] = o.localPosition;
    });
    const engine::Ref<GameObject> oldColumn(*game.table().bottomPos[2]);

    // Keeps the number, not the returned list, because that list grows with the next call. After
    // the second call each object is in it twice, and Respawn must still replace it just once.
    const std::size_t once = menu.GetAllObjectsInScene().size();
    EXPECT_EQ(menu.GetAllObjectsInScene().size(), 2 * once) << "a second call appends again";
    // Destroyed after the list was collected, so the list now holds entries for an object that is
    // gone.
    scene.DestroyImmediate(gone);
    menu.Respawn();
    game.Frames(2);

    EXPECT_FALSE(oldColumn) << "the original is replaced";
    std::map<std::string, int> cards = CardObjectsByName(scene);
    // 28 dealt cards less the destroyed one.
    EXPECT_EQ(cards.size(), 27u);
    EXPECT_EQ(cards.count(goneName), 0u) << "a destroyed entry is not brought back";
    for (const auto& [name, count] : cards) EXPECT_EQ(count, 1) << name;
    EXPECT_EQ(CountNamed(scene, "Card"), 0) << "the template is not copied into the scene";
    for (int i = 0; i < 7; ++i) EXPECT_EQ(CountNamed(scene, "Bottom" + std::to_string(i)), 1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(CountNamed(scene, "Top" + std::to_string(k)), 1);
    EXPECT_EQ(CountNamed(scene, "DeckButton"), 1);

    const GameObject& column = *scene.Find("Bottom2");
    EXPECT_EQ(column.parent(), scene.Find("Bottom"));
    // A dealt card is in the list by itself and is also a child of a listed column. Copying it on
    // both grounds would give more than the three cards of this column.
    EXPECT_EQ(column.children().size(), 3u) << "the column's cards come with it, each once";
    scene.ForEachObject([&](GameObject& o) {
        if (!o.GetComponent<Selectable>()) return;
        // The copies carry the names of their originals, so each is matched by name with the place
        // noted before.
        auto it = placeBefore.find(o.name);
        ASSERT_NE(it, placeBefore.end()) << o.name;
        EXPECT_EQ(o.localPosition, it->second) << o.name;
    });
}

TEST(Respawn, WithNothingCollectedOrOnlyDeadEntriesDoesNothing) {
    GameSceneEngine game;
    game.StartAndDeal();
    const std::size_t objects = game.scene().ObjectCount();
    UIButtons& menu = game.menu();
    menu.Respawn();
    game.Frames(1);
    EXPECT_EQ(game.scene().ObjectCount(), objects);

    menu.GetAllObjectsInScene();
    // The first Respawn here replaces the objects, which leaves the entries collected above
    // pointing at the originals that are gone.
    menu.Respawn();
    game.Frames(1);
    menu.Respawn();  // every entry now names an object that was replaced
    game.Frames(1);
    EXPECT_EQ(game.scene().ObjectCount(), objects);
    EXPECT_EQ(CardObjectsByName(game.scene()).size(), 28u);
}

TEST(Respawn, TheCopiesPlayOnAndTheMovesBeforeStillUndo) {
    // Two columns with one card each, and a stock of C9 and DA. C9 is drawn first, so DA ends up
    // on top of the waste, where it can be tapped.
    test_support::LaidOutTable t(test_support::Position({"S7", "H6"}, {}, "", "C9 DA"));
    // The drag comes before the copying, so its undo has to reach the copies although the move was
    // made with the originals.
    t.Play({"drag H6 S7", "wait 1", "button GetAllObjectsInScene", "button Respawn", "frames 2"});
    ASSERT_EQ(CountNamed(t.game.scene(), "DeckButton"), 1);

    t.Play({"tap DeckButton", "wait 1", "tap DeckButton", "wait 1", "tap DA", "wait 1"});
    EXPECT_EQ(t.table().tripsOnDisplay, Solitaire::CardList{"C9"}) << "the stock draws";
    EXPECT_EQ(t.table().deckCountText->text, "0");
    EXPECT_EQ(t.Parent("DA"), t.Find("Top0")) << "the foundations take cards";
    EXPECT_EQ(t.Record("Top0").value, 1);
    // The drag, two draws and the ace going to its foundation make four moves. The four undos
    // below take them back in reverse order and bring the count to 0.
    EXPECT_EQ(t.input().HMoveCount, 4);

    for (int i = 0; i < 4; ++i) t.Play({"button MyUndoThingy", "wait 1"});
    EXPECT_EQ(t.Parent("H6"), t.table().bottomPos[1].Get()) << "the move made before the copies undoes";
    EXPECT_EQ(t.table().deck, (Solitaire::CardList{"C9", "DA"}));
    EXPECT_TRUE(t.table().tripsOnDisplay.empty());
    EXPECT_EQ(t.Record("Top0").value, 0);
    EXPECT_EQ(t.input().HMoveCount, 0);
    EXPECT_EQ(t.Find("C9"), nullptr) << "the undone draws took their cards away";
    // An undo step that goes wrong may show in the log and nowhere else, so its entries are
    // searched as well.
    for (const auto& entry : t.game.engine().log().Entries())
        EXPECT_EQ(entry.text.find("failed"), std::string::npos) << entry.text;
}

TEST(GetAllObjectsInScene, ListsActiveAndInactiveObjectsAndTemplates) {
    GameSceneEngine game;
    game.Start();
    GameObject& hidden = game.scene().CreateObject("Hidden");
    hidden.SetActive(false);
    const auto& all = game.menu().GetAllObjectsInScene();
    // Compares by address, so another object with the same name would not count as listed.
    auto listed = [&](const GameObject* o) {
        return std::any_of(all.begin(), all.end(), [&](const auto& ref) { return ref == o; });
    };
    EXPECT_TRUE(listed(&hidden));
    EXPECT_TRUE(listed(&*game.table().cardPrefab));
    EXPECT_TRUE(listed(&game.menu().gameObject()));
    EXPECT_EQ(all.size(), game.scene().ObjectCount() + 1) << "every object and the one template";
}

TEST(DebugTusu, DestroysTheWasteCardsAndLeavesTheLists) {
    GameSceneEngine game;
    game.StartAndDeal();
    Solitaire& table = game.table();
    GameObject& stock = *table.deckButton;
    for (int i = 0; i < 2; ++i) {
        // Builds two waste cards by hand as children of the stock. Their names are copied from the
        // deck and not taken out of it, so both lists hold them and can be compared unchanged
        // afterwards.
        GameObject& card = game.scene().Instantiate(*table.cardPrefab, stock.WorldPosition(), &stock);
        card.name = table.deck[static_cast<std::size_t>(i)];
        table.tripsOnDisplay.push_back(card.name);
    }
    // Copies, not references: they hold the lists as they were before the call.
    const Solitaire::CardList waste = table.tripsOnDisplay;
    const Solitaire::CardList deck = table.deck;
    // Leaves just the lines that the call below writes, so the whole log can be compared.
    game.engine().log().Clear();

    game.menu().DebugTusu();
    EXPECT_TRUE(stock.children().empty());
    // The two cards under the stock are gone; the 28 in the columns are untouched.
    EXPECT_EQ(game.CardObjects(), 28);
    EXPECT_TRUE(game.scene().Find("DeckButton"));
    EXPECT_EQ(table.tripsOnDisplay, waste);
    EXPECT_EQ(table.deck, deck);
    std::vector<std::string> lines;
    for (const auto& e : game.engine().log().Entries()) {
        EXPECT_EQ(e.level, engine::LogLevel::Error);
        lines.push_back(e.text);
    }
    // Three lines for each card, one card finished before the next begins, in the order of the
    // waste.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Sildi=>" + waste[0], "Debug: " + waste[0] + "  Card", "Bitti=>",
                                        "Sildi=>" + waste[1], "Debug: " + waste[1] + "  Card", "Bitti=>"}));
}

TEST(MyQuit, AsksTheEngineToQuit) {
    GameSceneEngine game;
    game.Start();
    game.menu().myQuit();
    EXPECT_TRUE(game.engine().QuitRequested());
}

TEST(RemoveChild, DestroysTheActiveDescendantsAndRewindsTheList) {
    for (int rows : {0, 3}) {
        GameObject* list = nullptr;
        UIButtons* menu = nullptr;
        // The place is set while the scene is being built, before the first frame, so that it is
        // the one the menu knows as the start of the list.
        test_support::TestEngine t([&](engine::Scene& scene) {
            list = &scene.CreateObject("kullanicilar");
            list->localPosition = {0, 5, 0};
            menu = &scene.CreateObject("UIButtons").AddComponent<UIButtons>();
            menu->leaderboardkullanicilar = *list;
        });
        t.Frames(1);
        // Stands for a list the player has scrolled. Clearing has to bring it back from 42 to 5,
        // also when it has no rows.
        list->localPosition = {0, 42, 0};  // scrolled
        for (int i = 0; i < rows; ++i) t.scene().CreateObject("row" + std::to_string(i), list);
        GameObject* hidden = nullptr;
        if (rows > 0) {
            // A child of the first row, to show that what hangs below a row is destroyed with it.
            t.scene().CreateObject("picture", list->children().front());
            hidden = &t.scene().CreateObject("hidden", list);
            hidden->SetActive(false);
        }
        // With no rows the pointer is null and the reference stays empty; the loop leaves this
        // case before it is used.
        const engine::Ref<GameObject> hiddenRef(hidden);

        menu->removechild(*list);
        // The destroyed rows leave the list by the end of this frame, so the children are counted
        // after it.
        t.Frames(1);
        EXPECT_EQ(list->localPosition, (Vec3{0, 5, 0})) << rows;
        EXPECT_TRUE(t.scene().Find("kullanicilar")) << "the container itself stays";
        if (rows == 0) continue;
        ASSERT_EQ(list->children().size(), 1u);
        EXPECT_EQ(list->children().front(), hiddenRef.Get()) << "an inactive row is left";
        EXPECT_FALSE(t.scene().Find("picture"));
    }
}
