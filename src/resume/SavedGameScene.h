#pragma once
// Between the game scene and its saved form: Capture reads the running game into a SavedGame, LayOut
// makes a fresh game scene hold that game again (instead of the deal): the same card objects under the
// same parents in the same order, where they rest, with their records and draw orders, the table's lists
// and counters, the bases' records, the selection, the history with its handles and snapshots, the moves
// to redo and the clock. A game that was playing itself out goes on doing so.

#include <string>

#include "resume/SavedGame.h"

class Solitaire;
class UserInput;

namespace engine {
class Scene;
class Tween;
}  // namespace engine

class SavedGameScene {
  public:
    static SavedGame Capture(const Solitaire& table, const UserInput& input, const engine::Tween& tween,
                             bool paused);
    // Why the saved game cannot be laid out in this scene (an object it names is neither one of its cards
    // nor in the scene), or "" when it can.
    static std::string Misfit(const SavedGame& game, const engine::Scene& scene);
    // On a table whose Start has found its companions and dealt nothing; call Misfit first.
    static void LayOut(const SavedGame& game, Solitaire& table, UserInput& input);
};
