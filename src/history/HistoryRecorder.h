#pragma once
// Writes the move history: one record for each move of play, each draw from the stock and each
// restack, appended to the history host's records (the input component) with the move count raised by one.
// Moves that the undo makes are never recorded.

#include <optional>

#include "history/MyHistory.h"

class Solitaire;
class HistoryHost;

namespace engine {
class GameObject;
}

class HistoryRecorder {
  public:
    // A move of `moved` onto `target`, recorded before the move changes anything; also writes the play
    // log's "card,target," text.
    static void RecordMove(HistoryHost& input, const Solitaire& table, engine::GameObject& moved,
                           engine::GameObject& target);
    // A card just drawn onto the waste under the stock base.
    static void RecordDraw(HistoryHost& input, const Solitaire& table, engine::GameObject& card,
                           engine::GameObject& stock);
    static void RecordRestack(HistoryHost& input);

    // What the card lies on or after: its parent when that is a card, a foundation base or the stock
    // base; for a card directly under its column base, the card it covers (second-to-last name of the
    // column list), or the base when the list holds fewer than two names. Null when that card is gone.
    static engine::GameObject* CardBehind(const Solitaire& table, const engine::GameObject& card);
    // A detached copy of the object's card record; none when there is no object or no record.
    static std::optional<SelectableSnapshot> SnapshotOf(const engine::GameObject* object);

  private:
    static MyHistory Describe(HistoryHost& input, const Solitaire& table, engine::GameObject& moved,
                              engine::GameObject& target);
    static void Append(HistoryHost& input, MyHistory record);
};
