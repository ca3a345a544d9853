// The left-handed layout: the top row turned round, and everything placed by the stock following it,
// through scripted play and the dump.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScene.h"
#include "support/LaidOutTable.h"
#include "support/TempDir.h"
#include "table/TableLayout.h"

namespace {
using test_support::LaidOutTable;
using test_support::Position;

// A data directory whose stored preferences hold the layout, as a former run left them.
void StoreLayout(const std::filesystem::path& dir, bool leftHanded) {
    std::ofstream(dir / "prefs.json") << R"({"int":{"lefthanded":)" << (leftHanded ? 1 : 0) << "}}";
}

float WorldX(const nlohmann::ordered_json& dump, const std::string& base) {
    return dump["bases"][base]["world"][0].get<float>();
}

// Where the control's centre lies in world x, through the camera.
float ControlWorldX(LaidOutTable& t, const std::string& name) {
    const engine::Rect r = t.Find(name)->GetComponent<engine::RectTransform>()->ScreenRect();
    return t.game.engine().mainCamera()->ScreenToWorldPoint({r.x + r.width / 2, r.y + r.height / 2, 0}).x;
}

// Every object placed by the stock, against the layout asked for.
void ExpectTopRow(LaidOutTable& t, bool left) {
    const auto dump = t.State();
    const float stock = GameScene::StockX(left), side = left ? -1.0f : 1.0f;
    EXPECT_NEAR(WorldX(dump, "DeckButton"), stock, 1e-4f);
    EXPECT_NEAR(t.Find("StockPlace")->WorldPosition().x, stock, 1e-4f);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(WorldX(dump, "Top" + std::to_string(k)), GameScene::FoundationX(k, left), 1e-4f) << k;
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(WorldX(dump, "Bottom" + std::to_string(i)), GameScene::ColumnX(i), 1e-4f)
            << "the columns keep their order";
    for (const std::string card : dump["waste"]) {
        EXPECT_NEAR(dump["cards"][card]["world"][0].get<float>(), stock + 0.7f * side, 1e-4f) << card;
        EXPECT_NEAR(dump["cards"][card]["location"][0].get<float>(), 4.9f * side, 1e-4f) << card;
    }
    for (const char* control : {"CopyDealCode", "playCodeField", "PlayCode"})
        EXPECT_NEAR(ControlWorldX(t, control), GameScene::FreePlaceX(left), 0.01f) << control;
    EXPECT_EQ(dump["prefs"]["lefthanded"] == 1, left);
}
}  // namespace

TEST(TableLayout, EachLayoutPlacesTheTopRowAndWhatFollowsTheStock) {
    struct Case {
        const char* name;
        bool stored;  // whether a former run stored the setting
        bool left;
    };
    for (const Case c : {Case{"nothing stored: right-handed", false, false},
                         Case{"stored right-handed", true, false}, Case{"stored left-handed", true, true}}) {
        SCOPED_TRACE(c.name);
        test_support::TempDir dir;
        if (c.stored) StoreLayout(dir.path(), c.left);
        LaidOutTable t(Position({"S7", "", "", "", "", "", ""}, {}, "", "D9 H6 CA"), dir.path());
        t.Play({"tap DeckButton", "wait 1", "tap DeckButton", "wait 1"});
        if (!c.stored) {
            EXPECT_TRUE(t.State()["prefs"]["lefthanded"].is_null());
        }
        ExpectTopRow(t, c.left);

        // The waste's top card dragged by the pointer onto a column: the hit boxes are where they show.
        t.Play({"drag H6 S7", "wait 1"});
        EXPECT_EQ(t.Parent("H6")->name, "S7");

        // Drawn to the end, turned back and the turn undone: the cards come back on the waste's side.
        t.Play({"tap DeckButton", "wait 1", "tap DeckButton", "wait 1", "button MyUndoThingy", "wait 1"});
        EXPECT_EQ(t.State()["waste"].size(), 2u);
        ExpectTopRow(t, c.left);
    }
}

TEST(TableLayout, TheSwitchTurnsTheTableRoundAtOnceAndTheDrawsFollow) {
    test_support::TempDir dir;
    {
        LaidOutTable t(Position({"S7", "", "", "", "", "", ""}, {}, "D9 H6", "CA C2"), dir.path());
        // One card still flying to the waste when the layout changes: it lands on the new side.
        t.Play({"tap DeckButton", "frames 3", "button Settings", "tap Settinglefthanded", "wait 1"});
        ExpectTopRow(t, true);
        t.Play({"tap SettingsClose", "drag CA Top0", "wait 1", "drag H6 S7", "wait 1", "tap DeckButton",
                "wait 1"});
        EXPECT_EQ(t.Parent("CA")->name, "Top0");
        EXPECT_EQ(t.Parent("H6")->name, "S7");
        ExpectTopRow(t, true);
    }
    LaidOutTable restarted(Position({"S7", "", "", "", "", "", ""}, {}, "D9", "CA"), dir.path());
    ExpectTopRow(restarted, true);
    restarted.Play({"button Settings", "tap Settinglefthanded", "tap SettingsClose", "wait 1"});
    ExpectTopRow(restarted, false);
}

namespace {
std::string SuitRun(const char* suit, int from, int to) {
    static const char* const values[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    std::string run;
    for (int v = from; v <= to; ++v) run += std::string(suit) + values[v - 1] + " ";
    return run;
}
}  // namespace

// Left-handed, a card let go over the felt flies back to the waste's side, and the auto-finisher carries
// the last cards to the foundations where they now lie.
TEST(TableLayout, FlyBacksAndTheAutoFinisherFollowTheLeftHandedLayout) {
    test_support::TempDir dir;
    StoreLayout(dir.path(), true);
    {
        LaidOutTable t(Position({"S7", "", "", "", "", "", ""}, {}, "D9", "CA"), dir.path());
        t.Play({"press D9", "move 540 700", "move 540 600", "release 540 600", "wait 1"});
        EXPECT_EQ(t.Parent("D9")->name, "DeckButton");
        EXPECT_NEAR(t.Find("D9")->WorldPosition().x, GameScene::StockX(true) - 0.7f, 1e-4f);
    }
    LaidOutTable t(
        Position({"CK", "HK", "SK", "DK", "", "", ""},
                 {SuitRun("C", 1, 12), SuitRun("H", 1, 12), SuitRun("S", 1, 12), SuitRun("D", 1, 12)}, "",
                 ""),
        dir.path());
    t.Play({"drag CK CQ", "wait 3"});
    ASSERT_TRUE(t.input().gameOver) << "the auto-finisher took over";
    const char* const kings[] = {"CK", "HK", "SK", "DK"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(kings[k]);
        EXPECT_TRUE(t.Record(kings[k]).top);
        EXPECT_NEAR(t.Find(kings[k])->WorldPosition().x, GameScene::FoundationX(k, true), 1e-4f);
    }
}
