#pragma once
// The statistics panel's behaviour: opens and closes it, fills its lines and its chart of the last
// games' times from StatsKeeper, and resets the statistics only after the player confirms.
//
// The chart has one bar per recent game, oldest on the left, each as high as its time against the
// slowest of them; won games in kWonColor, the others in kLostColor. Bars beyond the games played hide.

#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "stats/GameStats.h"

class StatsKeeper;

class StatsView : public engine::Behaviour<StatsView> {
  public:
    static constexpr std::size_t kLineCount = 7;
    static constexpr engine::Color kWonColor{0.35f, 0.85f, 0.45f, 1};
    static constexpr engine::Color kLostColor{0.6f, 0.6f, 0.6f, 0.8f};

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> confirmation;  // "Reset all statistics?" with its two answers
    std::array<engine::Ref<engine::Text>, kLineCount> lines;
    std::array<engine::Ref<engine::UiImage>, GameStats::kRecentGames> bars;

    void Start() override;
    void Open();
    void Close();
    void AskReset();
    void ConfirmReset();
    void CancelReset();

    // The panel's lines: games played, won, win rate, streaks, best and average time, moves.
    static std::array<std::string, kLineCount> Lines(const GameStats& stats);

  private:
    void Refresh();
    void ShowConfirmation(bool shown);

    engine::Ref<StatsKeeper> keeper_;
};
