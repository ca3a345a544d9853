#include "history/HistoryRedo.h"

#include <utility>
#include <vector>

#include "history/MyHistory.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "play/UserInput.h"

std::optional<UndoneMove> HistoryRedo::Of(const MyHistory& record) {
    if (record.Method == "KartCektin" || record.Method == "Karistir") return UndoneMove{true, {}, {}};
    if (record.Method != "Bottom" && record.Method != "Top" && record.Method != "Deck") return std::nullopt;
    const engine::GameObject* card = record.SeciliKart.Get();
    const engine::GameObject* target = record.SecilenKartinBirakildigiObje.Get();
    if (!card || !target) return UndoneMove{};  // cannot be played again: Remember drops the list
    return UndoneMove{false, card->name, target->name};
}

void HistoryRedo::Remember(UserInput& input, const MyHistory& record) {
    const std::optional<UndoneMove> move = Of(record);
    if (!move) return;
    if (!move->stockTap && move->card.empty()) {
        input.RedoHistory.clear();
        return;
    }
    input.RedoHistory.push_back(*move);
}

bool HistoryRedo::Redo(UserInput& input) {
    if (input.RedoHistory.empty()) return false;
    // Taken out while the move is made: the move's own record would empty the list, as a new move does.
    std::vector<UndoneMove> rest = std::move(input.RedoHistory);
    input.RedoHistory.clear();
    const UndoneMove move = std::move(rest.back());
    rest.pop_back();
    const int before = input.HMoveCount;
    Replay(input, move);
    if (input.HMoveCount != before + 1) {
        input.log().Warning("The move to redo no longer fits the table; nothing is left to redo");
        return false;
    }
    input.RedoHistory = std::move(rest);
    return true;
}

void HistoryRedo::Replay(UserInput& input, const UndoneMove& move) {
    if (move.stockTap) return input.Deck();
    engine::Scene& scene = input.scene();
    engine::GameObject* card = scene.Find(move.card);
    engine::GameObject* target = scene.Find(move.target);
    if (!card || !target) return;
    input.slot1 = card;
    if (!input.DropOnto(*target)) input.slot1 = input.gameObject();
}
