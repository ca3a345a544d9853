#pragma once
// Decides when the game is won and carries the win out: stops the clock, hands the time to the online
// leaderboard, keeps the best time on the device, shows the win panel and an interstitial ad. Stack asks
// it after every completed move.

#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"
#include "play/WinKeeper.h"

class Selectable;
class SigninSampleScript;
class Solitaire;
class StatsKeeper;

class ScoreKeeper : public engine::Behaviour<ScoreKeeper>, public WinKeeper {
  public:
    // The records of the four foundation bases.
    std::array<engine::Ref<Selectable>, 4> topStacks;
    // The win panel, inactive during play.
    engine::Ref<engine::GameObject> highScorePanel;

  private:
    // Found by type at scene start; none when the game was started without the sign-in screen.
    engine::Ref<SigninSampleScript> signinSampleScript;
    engine::Ref<Solitaire> solitaire;
    engine::Ref<StatsKeeper> stats;

  public:
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> bestTimeText;
    // Also on the win panel: "You won" and the number of moves the game took, filled by the win.
    engine::Ref<engine::Text> wonText;
    engine::Ref<engine::Text> movesText;

    void Start() override;
    // The foundation records are followed to their copies when the menu's Respawn replaces the bases.
    void RemapReferences(const engine::ReferenceMap& copies) override;
    // All four foundations have reached the king.
    bool HasWon() const override;
    void Win() override;
    // Keeps the better of this game's time and the stored best, and fills the win panel's two labels.
    void saveTime();

    // Seconds rounded to hundredths, halves to the even neighbour: what is stored and uploaded.
    static float RoundTime(float seconds);

    static constexpr const char* kBestTimeKey = "besttime";

  private:
    // "You won" and the moves made, the winning move included (the move label stops a fixed step
    // behind).
    void ShowWinTexts(const Solitaire& table);
};
