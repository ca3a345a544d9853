/*
 * Shows the keeper's statistics as text lines and a bar chart. Start finds the keeper; Open and
 * ConfirmReset then redraw through Refresh, which is the only place that reads it, so an open
 * panel does not follow later changes by itself. The reset question is a separate object that
 * AskReset shows and the two answers hide.
 */
#include "stats/StatsView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "stats/StatsKeeper.h"
#include "table/ClockText.h"

namespace {
std::string Clock(float seconds) {
    // Zero marks "no win yet" in both times shown here, so it must not appear as "00:00".
    if (seconds == 0) return "--:--";
    return ClockText::Format(ClockText::Minutes(seconds), ClockText::Seconds(seconds));
}
}  // namespace

void StatsView::Start() { keeper_ = scene().FindObjectOfType<StatsKeeper>(); }

void StatsView::Open() {
    // Hides a question left open when the panel was last closed, and fills the panel before it is
    // shown.
    ShowConfirmation(false);
    Refresh();
    if (engine::GameObject* shown = panel.Get()) shown->SetActive(true);
}

void StatsView::Close() {
    if (engine::GameObject* shown = panel.Get()) shown->SetActive(false);
}

void StatsView::AskReset() { ShowConfirmation(true); }

void StatsView::ConfirmReset() {
    if (StatsKeeper* keeper = keeper_.Get()) keeper->Reset();
    log().Info("Statistics reset");
    ShowConfirmation(false);
    // Redraws because the panel is still open and would keep the old numbers.
    Refresh();
}

void StatsView::CancelReset() { ShowConfirmation(false); }

std::array<std::string, StatsView::kLineCount> StatsView::Lines(const GameStats& stats) {
    // Rounds to the nearest whole percent: 2 wins in 3 games give 66.67, shown as 67.
    const int percent = static_cast<int>(std::lround(stats.WinRate() * 100));
    return {"Games played: " + std::to_string(stats.played),
            "Games won: " + std::to_string(stats.won),
            "Win rate: " + std::to_string(percent) + "%",
            "Winning streak: " + std::to_string(stats.currentStreak) + " (best " +
                std::to_string(stats.bestStreak) + ")",
            "Best time: " + Clock(stats.bestTime),
            "Average time: " + Clock(stats.AverageTime()),
            "Total moves: " + std::to_string(stats.totalMoves)};
}

void StatsView::Refresh() {
    const StatsKeeper* keeper = keeper_.Get();
    // Without a keeper the panel shows zeroed statistics and no bars.
    const GameStats stats = keeper ? keeper->stats() : GameStats();
    const std::array<std::string, kLineCount> texts = Lines(stats);
    for (std::size_t i = 0; i < kLineCount; ++i)
        if (engine::Text* line = lines[i].Get()) line->text = texts[i];

    // The slowest recent game sets the scale, so it has to be known before the first bar is sized.
    float slowest = 0;
    for (const PlayedGame& game : stats.recent) slowest = std::max(slowest, game.seconds);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        engine::UiImage* bar = bars[i].Get();
        if (!bar) continue;
        const bool played = i < stats.recent.size();
        // A bar hidden earlier is switched on again here once there is a game for it.
        bar->gameObject().SetActive(played);
        if (!played) continue;
        const PlayedGame& game = stats.recent[i];
        bar->color = game.won ? kWonColor : kLostColor;
        // A bar of a game left at once still shows, as a sliver.
        const float height = slowest > 0 ? std::max(game.seconds / slowest, 0.02f) : 0.02f;
        // With games of 120 and 300 seconds the bars get 0.4 and 1; when all times are 0, the
        // division is skipped.
        if (auto* rect = bar->GetComponent<engine::RectTransform>()) rect->anchorMax.y = height;
    }
}

void StatsView::ShowConfirmation(bool shown) {
    if (engine::GameObject* question = confirmation.Get()) question->SetActive(shown);
}
