/*
 * Turns the records an undo takes back into moves that can be replayed, and plays the latest one
 * through the host's own tap and drop. Remember adds to the end of the list and Redo takes from
 * there, so moves come back in the reverse order of their undoing. The rest of the list is held
 * aside during the replay and put back only if the move was recorded.
 */
#include "history/HistoryRedo.h"

#include <utility>
#include <vector>

#include "history/HistoryHost.h"
#include "history/MyHistory.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

std::optional<UndoneMove> HistoryRedo::Of(const MyHistory& record) {
    if (record.Method == "KartCektin" || record.Method == "Karistir") return UndoneMove{true, {}, {}};
    if (record.Method != "Bottom" && record.Method != "Top" && record.Method != "Deck") return std::nullopt;
    const engine::GameObject* card = record.SeciliKart.Get();
    const engine::GameObject* target = record.SecilenKartinBirakildigiObje.Get();
    if (!card || !target) return UndoneMove{};  // cannot be played again: Remember drops the list
    return UndoneMove{false, card->name, target->name};
}

void HistoryRedo::Remember(HistoryHost& input, const MyHistory& record) {
    const std::optional<UndoneMove> move = Of(record);
    if (!move) return;
    // The moves already listed came after this one in play and build on it, so without it they are
    // dropped too.
    if (!move->stockTap && move->card.empty()) {
        input.RedoRecords().clear();
        return;
    }
    input.RedoRecords().push_back(*move);
}

bool HistoryRedo::Redo(HistoryHost& input, engine::Scene& scene, engine::Log& log) {
    if (input.RedoRecords().empty()) return false;
    // Taken out while the move is made: the move's own record would empty the list, as a new move does.
    std::vector<UndoneMove> rest = std::move(input.RedoRecords());
    input.RedoRecords().clear();
    const UndoneMove move = std::move(rest.back());
    rest.pop_back();
    const int before = input.HistoryMoveCount();
    Replay(input, scene, move);
    // The count is the only sign of success: 7 must have become 8. A refused drop or a missing
    // object leaves it at 7.
    if (input.HistoryMoveCount() != before + 1) {
        log.Warning("The move to redo no longer fits the table; nothing is left to redo");
        return false;
    }
    input.RedoRecords() = std::move(rest);
    return true;
}

void HistoryRedo::Replay(HistoryHost& input, engine::Scene& scene, const UndoneMove& move) {
    if (move.stockTap) return input.TapStock();
    engine::GameObject* card = scene.Find(move.card);
    engine::GameObject* target = scene.Find(move.target);
    if (!card || !target) return;
    input.Select(card);
    input.DropOnto(*target);  // a refused drop leaves the card selected, as a player's does
}
