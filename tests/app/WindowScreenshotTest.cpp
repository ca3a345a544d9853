// The windowed game under a real (virtual) X display: a seeded deal played by a short script, ending
// in a screenshot that must show the cards where the dump says they are.

#include <gtest/gtest.h>

#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

using test_support::Rgba;

namespace {
constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kOrthographicSize = 5;

// World point to screen pixels for the game's camera (at the origin, orthographic size 5).
std::pair<float, float> ToScreen(const nlohmann::json& world) {
    const float halfWidth = kOrthographicSize * kWidth / kHeight;
    return {(world[0].get<float>() / halfWidth + 1) / 2 * kWidth,
            (world[1].get<float>() / kOrthographicSize + 1) / 2 * kHeight};
}

bool White(Rgba c) { return c.r > 230 && c.g > 230 && c.b > 230; }
bool Blue(Rgba c) { return c.b > c.r + 40 && c.b > c.g + 20; }
}  // namespace

TEST(WindowScreenshot, ShowsTheDealtCardsWhereTheDumpSaysTheyAre) {
    if (const char* reason = test_support::NoDisplayReason()) GTEST_SKIP() << reason;
    test_support::TempDir work;
    const auto shotFile = work.path() / "shot.png";
    auto run = test_support::RunProgram(
        work.path(), "--seed 7 --scene 1 --screenshot '" + shotFile.string() + "'", "wait 2.5\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 1u);
    const auto shot = test_support::Screenshot::Load(shotFile);
    ASSERT_TRUE(shot) << "no screenshot";
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);

    const auto& cards = run.dumps[0]["cards"];
    ASSERT_EQ(cards.size(), 28u);
    int faces = 0, backs = 0;
    for (const auto& [name, card] : cards.items()) {
        auto [x, y] = ToScreen(card["world"]);
        if (card["shows"] == "face") {
            // A face-up card is the top of its column: its lower part is white card stock.
            EXPECT_TRUE(White(shot.At(x - 40, y - 60))) << name << " " << shot.At(x - 40, y - 60);
            ++faces;
        } else {
            // A face-down card shows the blue back along its top edge.
            EXPECT_TRUE(Blue(shot.At(x, y + 75))) << name << " " << shot.At(x, y + 75);
            ++backs;
        }
    }
    EXPECT_EQ(faces, 7);
    EXPECT_EQ(backs, 21);
    // Not blank: the felt between the columns and the tableau differ.
    auto [fx, fy] = ToScreen(nlohmann::json::array({0.0, -2.0}));
    EXPECT_FALSE(White(shot.At(fx, fy)));
    EXPECT_GT(shot.At(fx, fy).g, shot.At(fx, fy).r) << "green felt";
}
