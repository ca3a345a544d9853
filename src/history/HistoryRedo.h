#pragma once
// The redo: the moves the undo took back, kept beside the history (HistoryHost::RedoRecords, last undone
// last), played forward again one at a time through the paths a player's own move takes (a tap on the
// stock, a drop of the card onto its target), so the history, the move count and the play log grow as
// for the move itself. A new move of play empties the list.

#include <optional>

#include "history/UndoneMove.h"

class HistoryHost;
struct MyHistory;

namespace engine {
class Log;
class Scene;
}  // namespace engine

class HistoryRedo {
  public:
    // What playing the record forward again takes; none for a record that took nothing back.
    static std::optional<UndoneMove> Of(const MyHistory& record);
    // Called by the undo as it takes the record back.
    static void Remember(HistoryHost& input, const MyHistory& record);
    // Plays the last undone move forward again; false when there is none. A move that no longer fits
    // the table is not made, and the list is dropped with a warning in the log.
    static bool Redo(HistoryHost& input, engine::Scene& scene, engine::Log& log);

  private:
    static void Replay(HistoryHost& input, engine::Scene& scene, const UndoneMove& move);
};
