#pragma once
// Decides when the game is won and carries the win out: stops the clock, keeps the best time on the
// device and shows the win panel. Stack asks it after every completed move.

#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

class Selectable;
class Solitaire;

class ScoreKeeper : public engine::Behaviour<ScoreKeeper> {
public:
    // The records of the four foundation bases.
    std::array<engine::Ref<Selectable>, 4> topStacks;
    // The win panel, inactive during play.
    engine::Ref<engine::GameObject> highScorePanel;

private:
    // The sign-in component (found by type at scene start) joins here once it exists.
    engine::Ref<Solitaire> solitaire;

public:
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> bestTimeText;

    void Start() override;
    // All four foundations have reached the king.
    bool HasWon() const;
    void Win();
    // Keeps the better of this game's time and the stored best, and fills the win panel's two labels.
    void saveTime();

    // Seconds rounded to hundredths, halves to the even neighbour: what is stored and uploaded.
    static float RoundTime(float seconds);
    // A whole number with at least two digits: 5 gives "05", 100 gives "100".
    static std::string TwoDigits(float whole);

    static constexpr const char* kBestTimeKey = "besttime";
};
