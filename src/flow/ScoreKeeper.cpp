#include "flow/ScoreKeeper.h"

#include <cmath>

#include "ads/AdManager.h"
#include "leaderboard/SigninSampleScript.h"
#include "platform/engine/Engine.h"
#include "resume/GameSaver.h"
#include "stats/StatsKeeper.h"
#include "table/ClockText.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

namespace {
// Every foundation's top card value summed: 4 kings make 52.
constexpr int kWinningSum = 51;
}  // namespace

void ScoreKeeper::Start() {
    signinSampleScript = scene().FindObjectOfType<SigninSampleScript>();
    solitaire = scene().FindObjectOfType<Solitaire>();
    stats = scene().FindObjectOfType<StatsKeeper>();
}

void ScoreKeeper::RemapReferences(const engine::ReferenceMap& copies) {
    for (engine::Ref<Selectable>& stack : topStacks) copies.Remap(stack);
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
    const float time = table->toplamzaman;
    // The clock stops here, so toplamzaman keeps this game's time from now on.
    table->gameoverpaneliaktif = true;
    // Without the sign-in screen (or without an ad manager) the game is still won; only that step is skipped.
    if (SigninSampleScript* signin = signinSampleScript.Get())
        signin->OyunSonuDatabaseUpdate(RoundTime(time));
    saveTime();
    ShowWinTexts(*table);
    if (StatsKeeper* keeper = stats.Get()) keeper->GameLeft(true);
    // A won game is not resumed: the next start deals anew.
    if (GameSaver* saver = scene().FindObjectOfType<GameSaver>()) saver->Discard();
    if (engine::GameObject* panel = highScorePanel.Get()) panel->SetActive(true);
    log().Info("You have won!");
    if (AdManager* ads = AdManager::MyAdmobObj.Get()) ads->ShowInterstitialForce();
}

void ScoreKeeper::ShowWinTexts(const Solitaire& table) {
    if (engine::Text* label = wonText.Get()) label->text = "You won";
    const TableInput* input = table.userInput.Get();
    if (engine::Text* label = movesText.Get(); label && input)
        label->text = "Moves: " + std::to_string(input->MoveCount());
}

void ScoreKeeper::saveTime() {
    const Solitaire* table = solitaire.Get();
    if (!table) return;
    engine::Prefs& prefs = engine().prefs();
    const float time = RoundTime(table->toplamzaman);
    prefs.Reload();  // another process on this device may have stored a better time since
    // Lowered, not set: one stored by another process before the write is not overwritten.
    if (prefs.LowerFloat(kBestTimeKey, time))
        prefs.Save();  // a best time is never lost to a crash before the next new game
    const float best = prefs.GetFloat(kBestTimeKey);
    const std::string clock = ClockText::Format(ClockText::Minutes(best), ClockText::Seconds(best));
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
