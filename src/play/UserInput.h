#pragma once
// The player's side of the table: the selection, the tap rules, the move rules, the auto-stack and the
// auto-finisher, and the move history with its undo. Its object, the input object, carries no card
// record and has no card name, so while it is the selection no card is highlighted.
//
// The selection slot1 may name a card that has died since (a draw taken back, the debug restack);
// every rule treats that as nothing selected, and looks cards up by name expecting to find none.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "history/HistoryHost.h"
#include "history/MyHistory.h"
#include "history/UndoneMove.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "play/WinKeeper.h"
#include "table/Solitaire.h"
#include "table/TableInput.h"

class Selectable;

class UserInput : public engine::Behaviour<UserInput>, public TableInput, public HistoryHost {
  public:
    // The table's view of the input (TableInput).
    engine::GameObject* SelectedCard() const override { return slot1.Get(); }
    int MoveCount() const override { return HMoveCount; }
    void CardDrawn(const Solitaire& table, engine::GameObject& card, engine::GameObject& stock) override;
    void Restacked() override;
    // The history's view of the input (HistoryHost).
    std::vector<MyHistory>& HistoryRecords() override { return AllCardHistory; }
    int& HistoryMoveCount() override { return HMoveCount; }
    std::string& PlayLog() override { return ClickHistoryString; }
    engine::GameObject* LastChildOf(engine::GameObject& card) override;
    void Select(engine::GameObject* card) override { slot1 = card; }
    std::vector<UndoneMove>& RedoRecords() override { return RedoHistory; }
    void TapStock() override { Deck(); }

    std::array<std::string_view, 4> suits = Solitaire::suits;
    std::array<std::string_view, 13> values = Solitaire::values;
    // The play log: "deck," per tap on the stock, "card,target," per recorded move, "undo," per undo.
    std::string ClickHistoryString;
    // The selected card (or the base pressed last); this component's own object when nothing is selected.
    engine::Ref<engine::GameObject> slot1;

    void Start() override;
    // The selection and the history's cards are followed to their copies when the menu's Respawn
    // replaces them, so that the undo still finds them.
    void RemapReferences(const engine::ReferenceMap& copies) override;
    // The pointer check: a press on the stock base draws or restacks.
    void Update() override;

    // The tap rules.
    void Deck();
    void Card(engine::GameObject& selected);
    void Top(engine::GameObject& selected);
    void Bottom(engine::GameObject& selected);
    // True when the card may not be taken because another card of its pile lies on it.
    bool Blocked(const engine::GameObject& selected) const;

    // The move rules. Stackable judges the selection (with what lies on it) onto the target.
    bool Stackable(const engine::GameObject& selected) const override;
    // Moves the selection onto the target; the undo sets the flags to put a card back unrecorded.
    void Stack(engine::GameObject& selected, bool IsHistoryMoveSetParent, bool IsHistoryClick) override;
    static bool HasNoChildren(const engine::GameObject& card) { return card.children().empty(); }
    // Whether a move of play may carry the selection onto the target at all, whatever the rules say:
    // the selection is a live card, not a foundation card with cards on it; the target carries no card
    // but the selection itself (a pile's top is never covered); and no column whose deal is still
    // running would change.
    bool MayMoveOnto(const engine::GameObject& target) const;
    // The selection dropped onto the target, as a drag's release makes it: a king onto an empty column
    // (not its own), an ace onto an empty foundation, else what the tap rules make of the target. False
    // when that is no move, and the card is to fly back.
    bool DropOnto(engine::GameObject& target) override;
    // Whether DropOnto would move the selection onto the target; moves nothing.
    bool Accepts(const engine::GameObject& target) const;

    // Sends the card to the foundation that takes it, if any.
    void AutoStack(engine::GameObject& selected);
    // Carries every card home, one move each quarter second; started by Stack once nothing is hidden.
    engine::Routine AutoGameFinisher();
    // Starts the auto-finisher again on a resumed game that was playing itself out.
    void ResumeAutoFinisher() { finisher = StartCoroutine(AutoGameFinisher()); }
    // Ends a running auto-finisher (the undo-all button restores a table it must not play on).
    void StopAutoGameFinisher();

    // Takes back the last record of the history.
    void UndoMove();
    // Plays the last move taken back forward again (HistoryRedo).
    void RedoMove();
    // Writes the last leaf of t's subtree, depth first, into LastChieldTemp.
    void XGetLastChildren(engine::GameObject& t);

  private:
    void GetMouseClick();
    bool NothingSelected() const;
    // The foundation pile that takes the card: an empty foundation base for an ace, else the top card of
    // the foundation of its suit one value lower, when nothing lies on the card. Null when none does.
    engine::GameObject* FoundationFor(const engine::GameObject& card) const;
    // Turns up the last card listed in the column, as every move leaves it.
    void Expose(int column);
    // Takes the moving card out of the pile it leaves, judged by its record before the move.
    void TakeOutOfPile(const Selectable& moving, const engine::GameObject& card, const Selectable& target,
                       int from);
    void PlaceOnFoundation(engine::GameObject& card, Selectable& moving, const Selectable& target,
                           bool IsHistoryClick);
    // Stack's last two steps: start the auto-finisher once nothing is hidden, then check for the win.
    void AfterMove();
    void FinishOne(engine::GameObject& card, engine::GameObject* target);

    engine::Ref<Solitaire> solitaire;
    [[maybe_unused]] float timer = 0;
    [[maybe_unused]] float doubleClickTime = 0.3f;
    [[maybe_unused]] int clickCount = 0;
    engine::Ref<engine::GameObject> bottom;
    [[maybe_unused]] bool isDragging = false;

  public:
    engine::Ref<engine::GameObject> selectedObject;
    // Set once the game plays itself out; the player is ignored from then on.
    bool gameOver = false;

  private:
    engine::InterfaceRef<WinKeeper> scoreKeeper;

  public:
    engine::Ref<engine::GameObject> LastChieldTemp;
    // The move history, oldest record first; HMoveCount is always its length.
    std::vector<MyHistory> AllCardHistory;
    int HMoveCount = 0;
    // The moves taken back since the last move of play, the last one taken back last.
    std::vector<UndoneMove> RedoHistory;

  private:
    engine::RoutineScheduler::Id finisher = 0;
};
