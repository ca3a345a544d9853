#pragma once
// The hint: on the menu's "Hint" control it asks the solver about the live table (on a worker thread,
// so no frame waits), outlines the card to move and its target for two seconds and says the move, or
// says how many undos bring back a table that can still be won. Nothing is moved for the player. While
// the solver thinks for longer than a moment the control is tinted; any move of the table (an undo
// too) cancels the search and clears the outlines.
//
// To count the undos it keeps the tables the game went through, as the model reads them after each
// move: entry i is the table after i moves (of the current history), none where the table was not one
// the model covers. An undo drops the entries above the table it goes back to.

#include <optional>
#include <string>
#include <vector>

#include "hint/HintWorker.h"
#include "platform/engine/Component.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "solver/Solver.h"

class Solitaire;

class HintKeeper : public engine::Behaviour<HintKeeper> {
  public:
    static constexpr float kThinkingDelay = 0.2f;  // seconds before the control shows it is thinking
    static constexpr float kOutlineSeconds = 2;
    static constexpr float kMessageSeconds = 4;
    static constexpr engine::Color kThinkingTint{1.0f, 0.85f, 0.3f, 1.0f};

    // Supplied by the scene: the control's picture, the message line and the two outlines (card-sized
    // frames with no hit box, hidden until a hint shows them).
    engine::Ref<engine::UiImage> control;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::GameObject> fromOutline;
    engine::Ref<engine::GameObject> toOutline;
    HintSearch::Budget budget;

    void Start() override;
    // Allocates nothing unless the table has moved since the last frame.
    void Update() override;
    void OnDestroy() override;

    // The control: starts a search on the table as it lies now (while the cards are still being dealt,
    // on the dealt table once they are); nothing while one is running.
    void Hint();
    // Whether a hint was asked for and has not yet answered.
    bool Thinking() const { return worker_.Busy() || waitsForDeal_; }
    // Whether the control shows that it is thinking.
    bool ShowsThinking() const { return showsThinking_; }
    // The solver's verdict on the table as it lies now, once one has been found.
    std::optional<solver::Verdict> Verdict() const { return verdict_; }
    // Set by whoever decided the table (the winnable deal's choice), for the table as it lies now.
    void KnowVerdict(solver::Verdict verdict) { verdict_ = verdict; }
    // The names of the objects outlined now (none when hidden), and the last message.
    std::string OutlinedFrom() const { return OutlinedName(fromOutline, fromName_); }
    std::string OutlinedTo() const { return OutlinedName(toOutline, toName_); }
    const std::string& Message() const { return message_; }
    // The tables of the current history as kept for the undo count (see above).
    const std::vector<std::optional<solver::Position>>& Tables() const { return tables_; }
    // Shows a message on the hint's line for a few seconds, and logs it.
    void Say(std::string message);

  private:
    void TableMoved(int moves);
    void RecordTable();
    void StartSearch();
    bool Dealt() const;
    void Answer(const HintAnswer& answer);
    void Outline(const solver::Move& move);
    void Place(engine::Ref<engine::GameObject>& outline, engine::GameObject* over, std::string& name);
    engine::GameObject* FoundationFor(solver::Card card) const;
    void HideOutlines();
    void ShowThinking(bool shown);
    int Moves() const;
    float Now() const;
    static std::string OutlinedName(const engine::Ref<engine::GameObject>& outline, const std::string& name);

    engine::Ref<Solitaire> table_;
    HintWorker worker_;
    std::vector<std::optional<solver::Position>> tables_;
    int moves_ = 0;
    bool recorded_ = false;      // tables_ holds the table after moves_ moves
    bool waitsForDeal_ = false;  // a hint was asked for before the last card was dealt
    std::optional<solver::Verdict> verdict_;
    HintAnswer lastAnswer_;  // its line goes on while the player follows it
    bool showsThinking_ = false;
    float askedAt_ = 0;
    float outlinesUntil_ = -1;
    float messageUntil_ = -1;
    std::string message_, fromName_, toName_;
};
