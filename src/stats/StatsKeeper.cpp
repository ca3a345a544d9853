#include "stats/StatsKeeper.h"

#include "platform/engine/Engine.h"
#include "stats/StatsFile.h"
#include "table/Solitaire.h"

void StatsKeeper::Awake() { stats_ = StatsFile(log(), engine().dataDir()).Load(); }

void StatsKeeper::Start() { solitaire_ = scene().FindObjectOfType<Solitaire>(); }

void StatsKeeper::GameLeft(bool won) {
    const Solitaire* table = solitaire_.Get();
    if (counted_ || !table) return;
    const TableInput* input = table->userInput.Get();
    const int moves = input ? input->MoveCount() : 0;
    if (moves == 0) return;
    counted_ = true;
    Count({table->toplamzaman, won}, moves);
}

void StatsKeeper::Count(const PlayedGame& game, int moves) {
    stats_.Record(game, moves);
    StatsFile(log(), engine().dataDir()).Save(stats_);
}

void StatsKeeper::Reset() {
    stats_ = GameStats();
    StatsFile(log(), engine().dataDir()).Save(stats_);
}
