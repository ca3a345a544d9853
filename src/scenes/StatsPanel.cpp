/*
 * Lays out the statistics panel and hands its parts to a StatsView. Build puts the keeper and the
 * view on an object of their own, then fills a dialog with the text lines, the chart, the reset
 * control and the question. As each part is made, a reference to it is stored in the view's
 * `lines`, `bars`, `confirmation` or `panel`, while the controls call back into the view through
 * Call. The sizes of the view's arrays decide how many lines and bars are made.
 */
#include "scenes/StatsPanel.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/SceneAssets.h"
#include "scenes/UiBuilder.h"
#include "stats/StatsKeeper.h"
#include "stats/StatsView.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kChartColor{0, 0, 0, 0.3f};
constexpr float kLineFontSize = 44;
constexpr float kCaptionFontSize = 34;
constexpr Vec2 kLineSize{800, 66};
// The lines fill the upper part of the panel, the chart the part under them.
constexpr float kFirstLineY = 0.84f;
// With the seven lines the last one is centred at 0.84 - 6 * 0.068 = 0.432, which stays above the
// chart's title at 0.385. A new line or a wider pitch uses up that room.
constexpr float kLinePitch = 0.068f;
constexpr float kChartBottom = 0.17f;
constexpr float kChartTop = 0.35f;
// Room between two bars, in fractions of a bar's slot.
constexpr float kBarGap = 0.2f;

// A listener that calls one of the view's operations while the view lives.
template <void (StatsView::*Operation)()>
std::function<void()> Call(StatsView& view) {
    return [target = engine::Ref<StatsView>(view)] {
        if (StatsView* v = target.Get()) (v->*Operation)();
    };
}

void AddChart(engine::Scene& scene, GameObject& panel, StatsView& view) {
    UiBuilder ui(scene);
    GameObject& chart = ui.Stretched(panel, "StatsChart");
    auto& rect = *chart.GetComponent<engine::RectTransform>();
    // Stretched spans the whole panel, so its anchors are replaced here; with a zero sizeDelta the
    // chart is exactly the area between them.
    rect.anchorMin = {0.06f, kChartBottom};
    rect.anchorMax = {0.94f, kChartTop};
    rect.sizeDelta = {0, 0};
    ui.Picture(chart, nullptr, kChartColor);
    const float slot = 1.0f / static_cast<float>(view.bars.size());
    for (std::size_t i = 0; i < view.bars.size(); ++i) {
        GameObject& bar = ui.Stretched(chart, "StatsBar" + std::to_string(i));
        auto& barRect = *bar.GetComponent<engine::RectTransform>();
        const float left = slot * static_cast<float>(i);
        // Half the gap goes to each side, so a bar fills the middle 80% of its slot. With 30 bars
        // a slot is 1/30 of the chart: bar 0 runs from 0.1/30 to 0.9/30 and bar 1 starts at
        // 1.1/30.
        barRect.anchorMin = {left + slot * kBarGap / 2, 0};
        barRect.anchorMax = {left + slot * (1 - kBarGap / 2), 0};
        barRect.sizeDelta = {0, 0};
        view.bars[i] = ui.Picture(bar, ui.Asset(SceneAssets::kChartBar), StatsView::kLostColor);
        bar.SetActive(false);
    }
}

void AddConfirmation(engine::Scene& scene, GameObject& panel, StatsView& view) {
    GameObject& question = UiBuilder(scene)
                               .Question(panel, "StatsConfirm", "Reset all statistics?",
                                         {"StatsResetYes", "Reset", Call<&StatsView::ConfirmReset>(view)},
                                         {"StatsResetNo", "Keep", Call<&StatsView::CancelReset>(view)})
                               .box;
    // Has its own inactive state besides the panel's, so that opening the panel does not bring up
    // the question with it.
    question.SetActive(false);
    view.confirmation = question;
}
}  // namespace

void StatsPanel::Build(engine::Scene& scene, GameObject& canvas) {
    GameObject& holder = scene.CreateObject("StatsKeeper");
    holder.AddComponent<StatsKeeper>();
    // The view sits on the holder and not on the panel, which is inactive while closed.
    StatsView& view = holder.AddComponent<StatsView>();

    UiBuilder ui(scene);
    GameObject& panel = ui.Dialog(canvas, kPanelName, {0.04f, 0.15f}, {0.96f, 0.85f}, "Statistics",
                                  "StatsClose", Call<&StatsView::Close>(view));
    for (std::size_t i = 0; i < view.lines.size(); ++i) {
        const float y = kFirstLineY - kLinePitch * static_cast<float>(i);
        engine::Text& line =
            ui.Label(panel, "StatsLine" + std::to_string(i), {0.5f, y}, kLineSize, kLineFontSize, "");
        line.alignment = engine::Text::Align::Left;
        view.lines[i] = line;
    }
    ui.Label(panel, "StatsChartTitle", {0.5f, kChartTop + 0.035f}, kLineSize, kCaptionFontSize,
             "Times of the last " + std::to_string(GameStats::kRecentGames) + " games");
    AddChart(scene, panel, view);
    ui.Control(panel, "StatsReset", {0.5f, 0.08f}, {360, 110}, ui.Asset(SceneAssets::kPanel), "Reset",
               Call<&StatsView::AskReset>(view));
    AddConfirmation(scene, panel, view);
    panel.SetActive(false);
    view.panel = panel;
}
