#include "flow/UIButtons.h"

#include <string>
#include <unordered_set>
#include <utility>

#include "ads/AdManager.h"
#include "flow/SettingsView.h"
#include "leaderboard/SigninSampleScript.h"
#include "platform/engine/Engine.h"
#include "play/UserInput.h"
#include "resume/GameSaver.h"
#include "stats/StatsKeeper.h"
#include "stats/StatsView.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

void UIButtons::Awake() {
    // The time scale outlives the scene, so a new game started while paused begins paused, and says so.
    paused = time().timeScale == 0;
    ShowPaused();
}

void UIButtons::Start() {
    if (leaderboardkullanicilar) leaderboardresetto = leaderboardkullanicilar->localPosition;
    signinsample = scene().FindObjectOfType<SigninSampleScript>();
    myAdManager = scene().FindObjectOfType<AdManager>();
    myUserInput = scene().FindObjectOfType<UserInput>();
    statsKeeper = scene().FindObjectOfType<StatsKeeper>();
    gameSaver = scene().FindObjectOfType<GameSaver>();
    statsView = scene().FindObjectOfType<StatsView>();
    settingsView = scene().FindObjectOfType<SettingsView>();
    engine::Prefs& prefs = engine().prefs();
    ShowSound(prefs.GetInt(kSoundKey) == 0);
    ShowSetting(OtomatikBitirBtn.Get(), prefs.GetInt(kAutoFinishKey) == 0);
}

void UIButtons::SesEfekti() {
    const bool on = engine().prefs().GetInt(kSoundKey) != 0;
    StoreSetting(kSoundKey, on);
    ShowSound(on);
}

void UIButtons::OtomatikBitir() {
    const bool on = engine().prefs().GetInt(kAutoFinishKey) != 0;
    StoreSetting(kAutoFinishKey, on);
    ShowSetting(OtomatikBitirBtn.Get(), on);
}

void UIButtons::ResetScene() {
    if (StatsKeeper* keeper = statsKeeper.Get()) keeper->GameLeft(false);
    if (GameSaver* saver = gameSaver.Get()) saver->Discard();
    engine().prefs().Save();
    if (AdManager* ads = myAdManager.Get()) {
        ads->adCounter += 1;
        ads->ShowInterstitial();
    }
    // Last: outside a frame the load replaces the scene, this component included, at once.
    engine().LoadScene(scene().buildIndex());
}

void UIButtons::Pause() {
    engine::Time& t = time();
    if (t.timeScale == 1) {
        t.timeScale = 0;
        paused = true;
    } else {
        t.timeScale = 1;
        paused = false;
    }
    ShowPaused();
}

void UIButtons::myQuit() {
    // A game kept on the device resumes at the next start: it is not over yet.
    const GameSaver* saver = gameSaver.Get();
    if (StatsKeeper* keeper = statsKeeper.Get(); keeper && !(saver && saver->Keeps()))
        keeper->GameLeft(false);
    engine().Quit();
}

void UIButtons::Statistics() {
    if (StatsView* view = statsView.Get()) view->Open();
}

void UIButtons::Settings() {
    if (SettingsView* view = settingsView.Get()) view->Open();
}

void UIButtons::DebugTusu() { uibuttonssolitaire->RestackDebug(); }

void UIButtons::removechild(engine::GameObject& parent) {
    std::vector<engine::Ref<engine::GameObject>> doomed;
    for (engine::GameObject* child : parent.children())
        child->ForEachInSubtree([&](engine::GameObject& o) {
            if (o.ActiveInHierarchy()) doomed.emplace_back(o);
        });
    for (const auto& o : doomed)
        if (o) scene().Destroy(*o);
    parent.localPosition = leaderboardresetto;
}

void UIButtons::Respawn() {
    std::unordered_set<const engine::GameObject*> listed;
    std::vector<engine::GameObject*> candidates;
    for (const auto& entry : objectsInScene) {
        engine::GameObject* o = entry.Get();
        if (!o || o->Destroying() || o->IsTemplate() || !o->GetComponent<Selectable>()) continue;
        if (listed.insert(o).second) candidates.push_back(o);
    }
    auto hasListedAncestor = [&](const engine::GameObject& o) {
        for (const engine::GameObject* p = o.parent(); p; p = p->parent())
            if (listed.count(p)) return true;
        return false;
    };
    std::vector<engine::Ref<engine::GameObject>> originals;
    for (engine::GameObject* o : candidates)
        if (!hasListedAncestor(*o)) originals.emplace_back(o);

    for (const auto& entry : originals) {
        engine::GameObject* o = entry.Get();
        if (!o || o->Destroying()) continue;  // a copy's Awake may have removed it meanwhile
        // The table, the input and the win keeper follow to the copy, so that play goes on with it.
        scene().Replace(*o);
    }
}

const std::vector<engine::Ref<engine::GameObject>>& UIButtons::GetAllObjectsInScene() {
    auto add = [this](engine::GameObject& o) { objectsInScene.emplace_back(o); };
    scene().ForEachObject(add);
    scene().ForEachTemplate(add);
    return objectsInScene;
}

void UIButtons::LoadLeaderboard() {
    if (SigninSampleScript* signin = signinsample.Get()) signin->LoadLeaderboard(leaderboardpanel.Get());
}

void UIButtons::getleaderboard() {
    if (SigninSampleScript* signin = signinsample.Get()) signin->getleaderboard();
}

void UIButtons::setscore(float zaman) {
    if (SigninSampleScript* signin = signinsample.Get()) signin->OyunSonuDatabaseUpdate(zaman);
}

// Signs out of both services, sets the time scale to 1, destroys the sign-in component at once and opens
// the sign-in screen, where a new one starts. Without a sign-in component it still opens that screen.
void UIButtons::HesabiKapat() {
    SigninSampleScript* signin = signinsample.Get();
    if (signin) signin->HesabiKapat();
    time().timeScale = 1;
    if (signin) scene().DestroyImmediate(signin->gameObject());
    engine().LoadScene(SigninSampleScript::kSignInScene);
}

void UIButtons::OpenAccount() { engine().OpenSceneOver(kAccountScene); }

void UIButtons::MyUndoThingy() {
    if (UserInput* input = myUserInput.Get(); input && !input->gameOver) input->UndoMove();
}

void UIButtons::Redo() {
    if (UserInput* input = myUserInput.Get(); input && !input->gameOver) input->RedoMove();
}

void UIButtons::UltimateUndo() {
    UserInput* input = myUserInput.Get();
    if (!input) return;
    const std::size_t records = input->AllCardHistory.size();
    // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
    log().Error("qweqweqwewqewqeqw" + std::to_string(records));
    // A running auto-finisher would go on playing on the restored table.
    input->StopAutoGameFinisher();
    for (std::size_t i = 0; i < records; ++i) {
        // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
        log().Error("dasdasdasdadsdas");
        input->UndoMove();
    }
    input->slot1 = uibuttonssolitaire ? &uibuttonssolitaire->gameObject() : nullptr;
    input->LastChieldTemp = nullptr;
}

void UIButtons::MyGetLast() {
    const Solitaire* table = uibuttonssolitaire.Get();
    const Solitaire::CardList* column = table ? table->Column(1) : nullptr;
    // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
    if (column && !column->empty()) log().Error("MyGetLast +" + column->back());
}

void UIButtons::MyHistoryDebug() {
    const UserInput* input = myUserInput.Get();
    if (!input) return;
    // On purpose: a documented leftover debug line; keep its text as it is.
    for (std::size_t i = 0; i < input->AllCardHistory.size(); ++i) log().Info("mydebugMyHistory");
}

UIButtons::Operation UIButtons::FindOperation(std::string_view name) {
    static constexpr std::pair<std::string_view, Operation> operations[] = {
        {"SesEfekti", [](UIButtons& b) { b.SesEfekti(); }},
        {"OtomatikBitir", [](UIButtons& b) { b.OtomatikBitir(); }},
        {"ResetScene", [](UIButtons& b) { b.ResetScene(); }},
        {"Pause", [](UIButtons& b) { b.Pause(); }},
        {"myQuit", [](UIButtons& b) { b.myQuit(); }},
        {"Statistics", [](UIButtons& b) { b.Statistics(); }},
        {"Settings", [](UIButtons& b) { b.Settings(); }},
        {"DebugTusu", [](UIButtons& b) { b.DebugTusu(); }},
        {"Respawn", [](UIButtons& b) { b.Respawn(); }},
        {"GetAllObjectsInScene", [](UIButtons& b) { b.GetAllObjectsInScene(); }},
        {"LoadLeaderboard", [](UIButtons& b) { b.LoadLeaderboard(); }},
        {"getleaderboard", [](UIButtons& b) { b.getleaderboard(); }},
        {"HesabiKapat", [](UIButtons& b) { b.HesabiKapat(); }},
        {"OpenAccount", [](UIButtons& b) { b.OpenAccount(); }},
        {"MyUndoThingy", [](UIButtons& b) { b.MyUndoThingy(); }},
        {"UltimateUndo", [](UIButtons& b) { b.UltimateUndo(); }},
        {"Redo", [](UIButtons& b) { b.Redo(); }},
        {"MyGetLast", [](UIButtons& b) { b.MyGetLast(); }},
        {"MyHistoryDebug", [](UIButtons& b) { b.MyHistoryDebug(); }},
    };
    for (const auto& [operationName, operation] : operations)
        if (operationName == name) return operation;
    return nullptr;
}

void UIButtons::StoreSetting(const char* key, bool on) {
    engine::Prefs& prefs = engine().prefs();
    prefs.SetInt(key, on ? 0 : 1);
    // Saved at once: a phone may end the app without warning.
    prefs.Save();
}

void UIButtons::ShowSetting(engine::UiImage* picture, bool on) {
    if (picture) picture->sprite = on ? ButonAcik : ButonKapali;
}

void UIButtons::ShowSound(bool on) {
    ShowSetting(SesAcikBtn.Get(), on);
    if (uibuttonssolitaire && uibuttonssolitaire->seskaynagi) uibuttonssolitaire->seskaynagi->mute = !on;
}

void UIButtons::ShowPaused() {
    if (pauseBtn) pauseBtn->sprite = paused ? playIcon : pauseIcon;
}
