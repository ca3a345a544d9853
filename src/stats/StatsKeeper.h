#pragma once
// Keeps the statistics of the games played on this device (StatsFile) and counts the game of this scene
// when it is left. A game counts as played once a move is on its history when it is left: by a new game
// or a quit (lost), or by its win (won). A game is counted once, so a new game after a win adds nothing,
// and a game left with no move on its history (just dealt, or every move undone) is not counted.

#include "platform/engine/Component.h"
#include "stats/GameStats.h"

class Solitaire;

class StatsKeeper : public engine::Behaviour<StatsKeeper> {
  public:
    // Loaded here, so that the components' Start can already read them.
    void Awake() override;
    void Start() override;
    void GameLeft(bool won);
    // Counts a game of another scene (a saved game replaced by a requested deal).
    void Count(const PlayedGame& game, int moves, std::uint64_t gameId);
    // The game was counted already: one whose save outlived its count (a kill between the two).
    bool Counted(std::uint64_t gameId) const { return gameId != 0 && stats_.lastCounted == gameId; }
    // Back to zero, stored at once.
    void Reset();
    const GameStats& stats() const { return stats_; }

  private:
    engine::Ref<Solitaire> solitaire_;
    GameStats stats_;
    bool counted_ = false;
};
