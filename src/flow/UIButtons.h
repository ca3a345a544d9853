#pragma once
// The menu of the game scene: the sound and auto-finish settings with their button pictures, a new game,
// pause, quit, the undo buttons, the debug buttons and a few maintenance operations. Each public operation is
// bound by the scene to a control; FindOperation gives the bindable ones by name. One instance lives in the
// game scene; the drag component reads `paused` (through PauseState).
//
// Both settings are stored int preferences in which any value but 0 means the feature is off and the
// button shows ButonKapali. They are saved as soon as they change.

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiImage.h"
#include "play/PauseState.h"

class AdManager;
class GameSaver;
class SigninSampleScript;
class Solitaire;
class StatsKeeper;
class SettingsView;
class StatsView;
class UserInput;

class UIButtons : public engine::Behaviour<UIButtons>, public PauseState {
  public:
    static constexpr const char* kSoundKey = "sesacik";             // 1: the game's sound is muted
    static constexpr const char* kAutoFinishKey = "otomatikbitir";  // 1: auto-finish off
    // The e-mail account screen's build index.
    static constexpr int kAccountScene = 2;

    engine::Ref<engine::UiImage> SesAcikBtn;
    engine::Ref<engine::UiImage> OtomatikBitirBtn;
    const engine::Sprite* ButonAcik = nullptr;
    const engine::Sprite* ButonKapali = nullptr;
    engine::Ref<engine::GameObject> leaderboardkullanicilar;
    engine::Vec3 leaderboardresetto;

  private:
    // Found by type at scene start once the ad manager is part of the game.
    engine::Ref<AdManager> myAdManager;
    engine::Ref<StatsKeeper> statsKeeper;
    engine::Ref<GameSaver> gameSaver;
    engine::Ref<StatsView> statsView;
    engine::Ref<SettingsView> settingsView;

  public:
    engine::Ref<engine::GameObject> leaderboardpanel;
    // The game is paused: time scale 0, and the drag component ignores the pointer.
    bool paused = false;
    bool Paused() const override { return paused; }
    std::vector<engine::Ref<engine::GameObject>> objectsInScene;
    engine::Ref<UserInput> myUserInput;
    engine::Ref<Solitaire> uibuttonssolitaire;
    // Found by type at scene start; none when the game was started without the sign-in screen.
    engine::Ref<SigninSampleScript> signinsample;
    // The pause button's picture: pauseIcon while the game runs, playIcon while it is paused.
    engine::Ref<engine::UiImage> pauseBtn;
    const engine::Sprite* pauseIcon = nullptr;
    const engine::Sprite* playIcon = nullptr;

    // Takes the pause from the time scale, which a scene load leaves as it was.
    void Awake() override;
    // Keeps the leaderboard list's start position, finds the companions and shows both settings.
    void Start() override;

    // Sound toggle: stores the other value, shows its picture and mutes or unmutes the table's sound.
    void SesEfekti();
    // Auto-finish toggle: stores the other value and shows its picture.
    void OtomatikBitir();
    // New game: counts the game left in the statistics, discards the saved game, saves the preferences and
    // reloads the scene; the time scale stays as it is.
    void ResetScene();
    // Time scale 1 gives time scale 0 and paused; anything else gives time scale 1, not paused.
    void Pause();
    // Quits; the game left is counted in the statistics unless it is kept to resume (GameSaver).
    void myQuit();
    // Opens the statistics panel.
    void Statistics();
    // Opens the settings panel.
    void Settings();
    // Debug button: the table's RestackDebug.
    void DebugTusu();
    // Destroys every active descendant of parent (not parent) and rewinds parent to leaderboardresetto.
    void removechild(engine::GameObject& parent);
    // Replaces each live, card-record-carrying object of objectsInScene by a fresh copy of it under the
    // same parent at the same local position. Each object is handled once; templates and objects that
    // have died are skipped, and an object below another one in the list comes with that one's copy.
    void Respawn();
    // Appends every object of the scene, active or not, templates included, and returns the list.
    // Repeated calls append again.
    const std::vector<engine::Ref<engine::GameObject>>& GetAllObjectsInScene();
    // The leaderboard (through the sign-in component; with none they do nothing): shows the fastest
    // players, lists them all to the log, uploads a time in seconds; and closing the account.
    void LoadLeaderboard();
    void getleaderboard();
    void setscore(float zaman);
    void HesabiKapat();
    // Opens the e-mail account screen over the game, which waits as it is (its clock stands still)
    // until the screen's way back returns to it.
    void OpenAccount();
    // The undo button: refused once the game plays itself out.
    void MyUndoThingy();
    // Takes back the whole history, also after the game has started to play itself out.
    void UltimateUndo();
    // The redo button (and the window's Ctrl+Shift+Z, Ctrl+Y): plays the last move taken back forward
    // again; refused, as the undo button is, once the game plays itself out.
    void Redo();
    // Diagnostics: the last card of column 1, and one line per history record.
    void MyGetLast();
    void MyHistoryDebug();

    using Operation = void (*)(UIButtons&);
    // The operation that a menu control or a script binds by name, or null when there is none.
    static Operation FindOperation(std::string_view name);

  private:
    // Stores a setting, 0 for on and 1 for off.
    void StoreSetting(const char* key, bool on);
    void ShowSetting(engine::UiImage* picture, bool on);
    void ShowSound(bool on);
    void ShowPaused();
};
