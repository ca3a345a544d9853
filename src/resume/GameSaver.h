#pragma once
// Keeps the game in progress on the device (SavedGameFile), so that a game the phone ended resumes as it
// was: the next start of the game scene lays the saved game out (SavedGameScene) instead of dealing.
//
// When it saves: at the end of every frame in which the game changed (a move, a draw, a restack, an
// undo, a redo, an auto-finisher's step, the selection, the pause), once the deal has laid out the last
// column and no card is held; and when the scene ends (a quit, the sign-in screen) or the window loses
// the focus, when the clock is written too. A frame's save only reads the game into plain values and
// hands them to the engine's writer, whose thread makes the text and writes the file; the scene's end and
// the focus lost wait until it is on disk. A frame in which nothing changed compares a few counters and
// allocates nothing.
//
// What is not resumed: a won game, and a game the player replaced by a new one (both Discard the save);
// and a saved game when the command line asked for a deal (DealRequest::TakeNewDeal): that game is left,
// and counted as such in the statistics.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/InterfaceRef.h"
#include "play/PauseState.h"
#include "resume/SavedGame.h"
#include "resume/SavedGameFile.h"
#include "table/TableResume.h"

class DealRequest;
class Solitaire;
class StatsKeeper;
class UserInput;

class GameSaver : public engine::Behaviour<GameSaver>, public TableResume {
  public:
    // Set by the scene; none: no deal is ever asked for.
    DealRequest* dealRequest = nullptr;

    // Reads the saved game, before the menu's Awake reads the pause from the time scale: a game saved
    // paused resumes paused.
    void Awake() override;
    void Start() override;
    bool ResumeTable(Solitaire& table) override;
    void LateUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    // The game is over (won, or replaced by a new one): its save goes, and this scene saves no more.
    void Discard();
    // True while the game is kept to be resumed: a quit then leaves nothing unfinished.
    bool Keeps() const { return file_ && file_->Stores() && !discarded_; }

  private:
    // What a frame compares to tell whether the game changed since it was last saved.
    struct Mark {
        int moves = -1;
        std::size_t history = 0;
        std::size_t redo = 0;
        std::size_t playLog = 0;
        // The waste's card objects: the debug button destroys them and records nothing.
        std::size_t stockObjects = 0;
        const engine::GameObject* selection = nullptr;
        bool gameOver = false;
        bool paused = false;
        bool operator==(const Mark&) const = default;
    };
    Mark MarkOf(const UserInput& input) const;
    bool Paused() const;
    // The game may be saved whole now: dealt, not won, no card in the hand.
    bool Settled() const;
    void Save();
    // Saves whole when it may, else writes the clock into the last save.
    void SaveClock();
    // SaveClock, then waits until the save is on disk.
    void SaveToDisk();

    std::optional<SavedGameFile> file_;
    std::optional<SavedGame> saved_;  // to resume, until the table has taken it
    std::optional<SavedGame> left_;   // replaced by a requested deal: counted as a game left
    engine::Ref<Solitaire> table_;
    engine::Ref<UserInput> input_;
    engine::Ref<StatsKeeper> stats_;
    engine::InterfaceRef<PauseState> pause_;
    // The game as last handed to the writer, which may still be making its text: never changed.
    std::shared_ptr<const SavedGame> last_;
    Mark mark_;
    float clock_ = 0;  // the table's clock as of the last frame
    bool discarded_ = false;
};
