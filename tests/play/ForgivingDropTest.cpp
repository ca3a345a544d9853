// Forgiving drops: a card let go where the pointer is over no pile goes to the pile that takes it and
// that its face overlaps most; without the setting, or with no such pile, it flies back.

#include <gtest/gtest.h>

#include <string>

#include "platform/render/Camera.h"
#include "play/PlaySettings.h"
#include "scenes/GameScene.h"
#include "support/LaidOutTable.h"

namespace {
using test_support::LaidOutTable;
using test_support::Position;

// H6 lies on C7 in column 6, so its own pile would take it; S7 in column 3 and H5 on foundation 0 above
// it take it too; columns 1 and 2 refuse it; column 5 is empty.
struct Table : LaidOutTable {
    Table() : LaidOutTable(Position({"", "HK", "SJ", "S7", "", "", "C7 | H6"}, {"HA H2 H3 H4 H5"})) {}
};

// Where the pointer lets the card go, in world units; its face is centred there.
struct Case {
    const char* name;
    bool forgiving;
    engine::Vec2 at;
    const char* lands;  // H6's parent afterwards
};

std::string Point(LaidOutTable& t, engine::Vec2 world) {
    const engine::Vec3 p = t.game.engine().mainCamera()->WorldToScreenPoint({world.x, world.y, 0});
    return std::to_string(p.x) + " " + std::to_string(p.y);
}
}  // namespace

TEST(ForgivingDrop, ACardLetGoOverNoPileGoesToTheTakingPileItOverlapsMost) {
    // Between two piles lies a gap (0.1 between columns, 0.3 between the top row and the columns) where
    // the pointer is over no pile; a few hundredths to either side decide which the face overlaps more.
    const float rowsGap = (GameScene::kTopRowY + GameScene::kTableauY) / 2;
    const float gap12 = (GameScene::ColumnX(1) + GameScene::ColumnX(2)) / 2;
    const float gap56 = (GameScene::ColumnX(5) + GameScene::ColumnX(6)) / 2;
    const float y = GameScene::kTableauY;
    const Case cases[] = {
        {"off: over no pile it flies back", false, {0, rowsGap + 0.03f}, "C7"},
        {"on: more over the foundation", true, {0, rowsGap + 0.03f}, "H5"},
        {"on: more over the column", true, {0, rowsGap - 0.03f}, "S7"},
        {"on: over two piles that refuse it", true, {gap12, y}, "C7"},
        {"on: beside its own pile and an empty column", true, {gap56, y}, "C7"},
        {"on: far from every pile", true, {0, -3.5f}, "C7"},
        {"on: the pointer over a pile that refuses it", true, {GameScene::ColumnX(1), y}, "C7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        if (c.forgiving) t.game.engine().prefs().SetInt(PlaySettings::kForgivingDropKey, 1);
        t.Play({"press H6", "move " + Point(t, c.at), "move " + Point(t, c.at), "release " + Point(t, c.at),
                "wait 1"});
        EXPECT_EQ(t.Parent("H6")->name, c.lands);
        EXPECT_EQ(t.input().HMoveCount, std::string(c.lands) == "C7" ? 0 : 1) << "one recorded move, or none";
        // At rest where it belongs, as its record says.
        EXPECT_NEAR(t.Find("H6")->localPosition.x, t.Record("H6").Location.x, 1e-4f);
        EXPECT_NEAR(t.Find("H6")->localPosition.y, t.Record("H6").Location.y, 1e-4f);
    }
}
