#include "flow/ScoreKeeper.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

namespace {
// Every foundation's top card value summed: 4 kings make 52.
constexpr int kWinningSum = 51;
}  // namespace

void ScoreKeeper::Start() {
    // The sign-in component is found here too once it exists.
    solitaire = scene().FindObjectOfType<Solitaire>();
}

bool ScoreKeeper::HasWon() const {
    int sum = 0;
    for (const engine::Ref<Selectable>& stack : topStacks)
        if (const Selectable* record = stack.Get()) sum += record->value;
    return sum > kWinningSum;
}

void ScoreKeeper::Win() {
    Solitaire* table = solitaire.Get();
    if (!table) return;
    // The clock stops here, so toplamzaman keeps this game's time from now on.
    table->gameoverpaneliaktif = true;
    // The leaderboard upload goes here, called only when the sign-in component exists (it does not
    // yet): signinSampleScript->OyunSonuDatabaseUpdate(RoundTime(table->toplamzaman)).
    saveTime();
    if (engine::GameObject* panel = highScorePanel.Get()) panel->SetActive(true);
    log().Info("You have won!");
    // The interstitial goes here: the ad manager's kept instance's ShowInterstitialForce(), called only
    // when that instance exists (it does not yet).
}

void ScoreKeeper::saveTime() {
    const Solitaire* table = solitaire.Get();
    if (!table) return;
    engine::Prefs& prefs = engine().prefs();
    const float time = RoundTime(table->toplamzaman);
    const float stored = prefs.GetFloat(kBestTimeKey);
    if (stored == 0 || time < stored) {
        prefs.SetFloat(kBestTimeKey, time);
        prefs.Save();  // a best time is never lost to a crash before the next new game
    }
    const float best = prefs.GetFloat(kBestTimeKey);
    const std::string clock = TwoDigits(std::trunc(best / 60)) + ":" + TwoDigits(std::trunc(std::fmod(best, 60.0f)));
    if (engine::Text* label = bestTimeText.Get()) label->text = "Best time: " + clock;
    if (engine::Text* label = timeText.Get())
        label->text = "Time: " + (table->zamantext ? table->zamantext->text : std::string());
}

float ScoreKeeper::RoundTime(float seconds) {
    const float hundredths = seconds * 100;
    float whole = std::floor(hundredths);
    const float fraction = hundredths - whole;
    if (fraction > 0.5f || (fraction == 0.5f && std::fmod(whole, 2.0f) != 0)) whole += 1;
    return whole * 0.01f;
}

std::string ScoreKeeper::TwoDigits(float whole) {
    std::string digits = std::to_string(static_cast<long long>(whole));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return digits;
}
