/*
 * Holds the totals in memory from Awake on and writes them out after each change. GameLeft takes
 * the clock, moves and id from the table found in Start and passes them to Count.
 */
#include "stats/StatsKeeper.h"

#include "platform/engine/Engine.h"
#include "stats/StatsFile.h"
#include "table/Solitaire.h"

void StatsKeeper::Awake() { stats_ = StatsFile(log(), engine().files(), engine().dataDir()).Load(); }

void StatsKeeper::Start() { solitaire_ = scene().FindObjectOfType<Solitaire>(); }

void StatsKeeper::GameLeft(bool won) {
    const Solitaire* table = solitaire_.Get();
    if (counted_ || !table) return;
    const TableInput* input = table->userInput.Get();
    const int moves = input ? input->MoveCount() : 0;
    // Returns before counted_ is set, so a later call can still count this game once it has moves.
    if (moves == 0) return;
    counted_ = true;
    Count({table->toplamzaman, won}, moves, table->gameId);
}

void StatsKeeper::Count(const PlayedGame& game, int moves, std::uint64_t gameId) {
    stats_.Record(game, moves);
    stats_.lastCounted = gameId;
    StatsFile(log(), engine().files(), engine().dataDir()).Save(stats_);
}

void StatsKeeper::Reset() {
    stats_ = GameStats();
    StatsFile(log(), engine().files(), engine().dataDir()).Save(stats_);
}
