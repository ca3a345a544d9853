#include "resume/GameSaver.h"

#include "dealcode/DealRequest.h"
#include "platform/engine/Engine.h"
#include "play/UserInput.h"
#include "resume/SavedGameScene.h"
#include "stats/StatsKeeper.h"
#include "table/Solitaire.h"

void GameSaver::Awake() {
    file_.emplace(log(), engine().files(), engine().dataDir());
    // Taken whether or not a game is saved: it asks for this start's deal, not a later one's.
    const bool newDeal = dealRequest && dealRequest->TakeNewDeal();
    std::optional<SavedGame> game = file_->Load();
    if (!game) return;
    if (newDeal) {
        left_ = std::move(game);
        file_->Remove();
        return;
    }
    if (game->paused) time().timeScale = 0;
    saved_ = std::move(game);
}

void GameSaver::Start() {
    table_ = scene().FindObjectOfType<Solitaire>();
    input_ = scene().FindObjectOfType<UserInput>();
    stats_ = scene().FindObjectOfType<StatsKeeper>();
    pause_ = engine::InterfaceRef<PauseState>::Find(scene());
    if (StatsKeeper* keeper = stats_.Get(); keeper && left_ && left_->moveCount > 0)
        if (!keeper->Counted(left_->gameId))
            keeper->Count({left_->seconds, false}, left_->moveCount, left_->gameId);
    left_.reset();
}

bool GameSaver::ResumeTable(Solitaire& table) {
    if (!saved_) return false;
    SavedGame game = std::move(*saved_);
    saved_.reset();
    UserInput* input = scene().FindObjectOfType<UserInput>();
    const std::string misfit = input ? SavedGameScene::Misfit(game, scene()) : "the table has no input";
    const StatsKeeper* keeper = scene().FindObjectOfType<StatsKeeper>();
    const bool over = keeper && keeper->Counted(game.gameId);
    if (!misfit.empty() || over) {
        if (over) {
            // Its end was counted, but the app was stopped before the save went.
            log().Info("The saved game was won or left already; a new game is dealt");
            file_->Remove();
        } else {
            file_->KeepAside(misfit);
        }
        if (game.paused) time().timeScale = 1;
        return false;
    }
    SavedGameScene::LayOut(game, table, *input);
    table_ = &table;  // the mark counts its stock's objects; this may come before Start
    clock_ = game.seconds;
    mark_ = MarkOf(*input);
    log().Info("Resumed the saved game: " + std::to_string(game.moveCount) + " moves, " +
               std::to_string(static_cast<int>(game.seconds)) + " s");
    last_ = std::make_shared<const SavedGame>(std::move(game));
    return true;
}

void GameSaver::LateUpdate() {
    if (const Solitaire* table = table_.Get()) clock_ = table->toplamzaman;
    const UserInput* input = input_.Get();
    if (!input || !Settled() || MarkOf(*input) == mark_) return;
    Save();
}

void GameSaver::OnApplicationFocus(bool focused) {
    if (!focused) SaveToDisk();
}

void GameSaver::OnDestroy() { SaveToDisk(); }

void GameSaver::SaveToDisk() {
    SaveClock();
    // A phone may end an app in the background without a word: the save must be on disk by then.
    if (file_) file_->Flush();
}

void GameSaver::Discard() {
    if (discarded_ || !file_) return;
    discarded_ = true;
    file_->Remove();
}

GameSaver::Mark GameSaver::MarkOf(const UserInput& input) const {
    const Solitaire* table = table_.Get();
    const engine::GameObject* stock = table ? table->deckButton.Get() : nullptr;
    return {input.HMoveCount,
            input.AllCardHistory.size(),
            input.RedoHistory.size(),
            input.ClickHistoryString.size(),
            stock ? stock->children().size() : 0,
            input.slot1.Get(),
            input.gameOver,
            Paused()};
}

bool GameSaver::Paused() const {
    const PauseState* pause = pause_.Get();
    return pause && pause->Paused();
}

bool GameSaver::Settled() const {
    const Solitaire* table = table_.Get();
    return Keeps() && table && table->Dealt() && !table->gameoverpaneliaktif &&
           !engine().pointer().GetButton();
}

void GameSaver::Save() {
    const Solitaire* table = table_.Get();
    const UserInput* input = input_.Get();
    if (!table || !input) return;
    last_ = std::make_shared<const SavedGame>(
        SavedGameScene::Capture(*table, *input, engine().tween(), Paused()));
    mark_ = MarkOf(*input);
    file_->Save(last_);
}

void GameSaver::SaveClock() {
    if (Settled()) return Save();
    // The table may be gone already (the scene ends from its last object on): the game is as last saved,
    // and only the clock has gone on since.
    if (!Keeps() || !last_) return;
    auto game = std::make_shared<SavedGame>(*last_);
    game->seconds = clock_;
    last_ = std::move(game);
    file_->Save(last_);
}
