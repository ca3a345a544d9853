// What the game scene shows, drawn as the window draws it.

#include <gtest/gtest.h>

#include "flow/UIButtons.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "scenes/LeaderboardPanel.h"
#include "scenes/StatsPanel.h"
#include "support/GameSceneEngine.h"
#include "support/ScenePicture.h"

using test_support::GameSceneEngine;
using test_support::Rgba;
using test_support::ScenePicture;

namespace {
// Near white: one channel at 200 or below is enough to fail, so strong colours such as the red
// stroke do not count.
bool Light(Rgba c) { return c.r > 200 && c.g > 200 && c.b > 200; }
}  // namespace

TEST(GameSceneLook, ASettingsButtonShowsItsIconClearWhileOnAndStruckThroughWhileOff) {
    for (const char* setting : {"SesEfekti", "OtomatikBitir"}) {
        SCOPED_TRACE(setting);
        // A new game for each setting, so that switching the first one off does not show in the
        // second's pictures.
        GameSceneEngine game;
        game.Start();
        // Find misses a control that sits in the closed More list, so the list is opened before
        // the control is measured and drawn.
        if (!game.scene().Find(setting))
            game.object("More").GetComponent<engine::Button>()->Click();  // its list
        game.Frames(1);
        engine::GameObject& control = game.object(setting);
        const engine::Rect r = control.GetComponent<engine::RectTransform>()->ScreenRect();
        // The icon's emblem: the middle 72 of the button picture's 128.
        const engine::Rect emblem{r.x + r.width * 28 / 128, r.y + r.height * 28 / 128, r.width * 72 / 128,
                                  r.height * 72 / 128};
        const ScenePicture on = ScenePicture::Draw(game.engine());

        auto& state = *control.GetComponent<engine::UiImage>();
        // Only the control's own image is switched off; the icon, a separate object, is still
        // drawn. No difference inside the emblem therefore means the on look paints nothing over
        // it.
        state.enabled = false;
        const ScenePicture bare = ScenePicture::Draw(game.engine());
        state.enabled = true;
        EXPECT_EQ(on.Differing(bare, emblem), 0)
            << "the on look leaves the emblem as the icon alone shows it";
        // A tenth of the emblem's square in light ink, whatever size the bar gives its controls.
        EXPECT_GT(bare.Count(emblem, Light), emblem.width * emblem.height / 10)
            << "the emblem is there to see";

        // The operation is looked up by the control's name and run on the menu directly, so this
        // test depends on the look and not on the press.
        UIButtons::FindOperation(setting)(game.menu());
        game.Frames(1);
        const ScenePicture off = ScenePicture::Draw(game.engine());
        EXPECT_LT(off.Count(emblem, Light), on.Count(emblem, Light) / 2)
            << "the emblem no longer reads as on";
        int struck = 0;
        // Seven points down the diagonal from upper left to lower right. For i = 1, t is 0.125: an
        // eighth in from the left and seven eighths up. Six must be red, so one may miss the
        // stroke.
        for (int i = 1; i < 8; ++i) {
            const float t = static_cast<float>(i) / 8;
            const Rgba c = off.At(static_cast<int>(emblem.x + emblem.width * t),
                                  static_cast<int>(emblem.y + emblem.height * (1 - t)));
            struck += c.r > 180 && c.g < 110 && c.b < 110;
        }
        EXPECT_GE(struck, 6) << "a red stroke from corner to corner";
    }
}

// The statistics and the leaderboard panel hide the table: with the felt and the cards behind them gone,
// not one of their pixels changes.
TEST(GameSceneLook, TheStatisticsAndLeaderboardPanelsAreOpaque) {
    for (const char* name : {StatsPanel::kPanelName, LeaderboardPanel::kPanelName}) {
        SCOPED_TRACE(name);
        GameSceneEngine game;
        game.StartAndDeal();
        // The panel starts inactive, where Find would not see it.
        game.scene().FindIncludingInactive(name)->SetActive(true);
        game.Frames(1);
        const engine::Rect r = game.object(name).GetComponent<engine::RectTransform>()->ScreenRect();
        const ScenePicture over = ScenePicture::Draw(game.engine());

        game.object("Background").SetActive(false);
        for (engine::GameObject* card : game.scene().FindGameObjectsWithTag("Card")) card->SetActive(false);
        const ScenePicture bare = ScenePicture::Draw(game.engine());
        // The rectangle runs from the screen's corner to the panel's, outside the panel. It has to
        // change, or the zero on the next line would only mean that nothing was hidden.
        EXPECT_GT(over.Differing(bare, {0, 0, r.x, r.y}), 0) << "beside the panel the table is gone";
        EXPECT_EQ(over.Differing(bare, r), 0);
    }
}
