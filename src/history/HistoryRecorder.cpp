/*
 * Builds one history record for a move, a draw or a restack and appends it, so that an undo can
 * put back what was changed. Moves and draws share Describe, which reads the card's place and
 * neighbours from the live scene, so a move has to be recorded before its parent, row or flags
 * change. Each kind ends in Append, which keeps the record list, the move count and the redo list
 * in step.
 */
#include "history/HistoryRecorder.h"

#include <string>
#include <utility>

#include "history/HistoryHost.h"
#include "platform/engine/Scene.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

void HistoryRecorder::RecordMove(HistoryHost& input, const Solitaire& table, engine::GameObject& moved,
                                 engine::GameObject& target) {
    input.PlayLog().append(moved.name).append(",").append(target.name).append(",");
    MyHistory record = Describe(input, table, moved, target);
    // Points into the record itself, so it must not be used once the record has been moved into
    // Append.
    const SelectableSnapshot* was =
        record.SecilinKartinEskiSelectabli ? &*record.SecilinKartinEskiSelectabli : nullptr;
    // The kind names where the card came from, not where it goes, and picks the undo's path. A
    // card without a snapshot counts as "Bottom".
    if (was && was->top)
        record.Method = "Top";
    else if (was && was->inDeckPile)
        record.Method = "Deck";
    else
        record.Method = "Bottom";
    Append(input, std::move(record));
}

void HistoryRecorder::RecordDraw(HistoryHost& input, const Solitaire& table, engine::GameObject& card,
                                 engine::GameObject& stock) {
    MyHistory record = Describe(input, table, card, stock);
    // Read as it stands at the call, so the card must already have its place on the waste.
    if (const Selectable* placed = card.GetComponent<Selectable>()) record.EskiLokasyon = placed->Location;
    record.Method = "KartCektin";
    Append(input, std::move(record));
}

void HistoryRecorder::RecordRestack(HistoryHost& input) {
    MyHistory record;
    record.Method = "Karistir";
    Append(input, std::move(record));
}

MyHistory HistoryRecorder::Describe(HistoryHost& input, const Solitaire& table, engine::GameObject& moved,
                                    engine::GameObject& target) {
    MyHistory record;
    record.SeciliKart = moved;
    record.SecilinKartinEskiSelectabli = SnapshotOf(&moved);
    engine::GameObject* behind = CardBehind(table, moved);
    record.SeciliKartinArkasindakiKart = behind;
    // Copied now because the undo asks whether this card was face up before the move, which its
    // live record may no longer tell.
    record.SeciliKartinArkasindakiKartSelectable = SnapshotOf(behind);
    record.SeciliKartinEnAltiCocugu = input.LastChildOf(moved);
    record.SeciliKartinRootu = moved.root();
    record.SeciliKartinParenti = moved.parent();
    record.SecilenKartinBirakildigiObje = target;
    record.SecilenKartinBirakildigiObjeTag = target.tag;
    record.SecilenKartinBirakildigiObjeSelectable = SnapshotOf(&target);
    return record;
}

void HistoryRecorder::Append(HistoryHost& input, MyHistory record) {
    input.HistoryRecords().push_back(std::move(record));
    ++input.HistoryMoveCount();
    // A new move: what was taken back before it can no longer be played forward.
    input.RedoRecords().clear();
}

engine::GameObject* HistoryRecorder::CardBehind(const Solitaire& table, const engine::GameObject& card) {
    engine::GameObject* parent = card.parent();
    if (!parent || parent->tag == "Card" || parent->tag == "Top" || parent->tag == "Deck") return parent;
    const Selectable* record = card.GetComponent<Selectable>();
    const Solitaire::CardList* column = record ? table.Column(record->row) : nullptr;
    // The size is unsigned, so with fewer than two names the subtraction below would wrap. With
    // three names it picks index 1, the one before the last, which takes the card itself to be
    // last.
    if (!column || column->size() < 2) return parent;
    return card.scene().Find((*column)[column->size() - 2]);
}

std::optional<SelectableSnapshot> HistoryRecorder::SnapshotOf(const engine::GameObject* object) {
    const Selectable* record = object ? object->GetComponent<Selectable>() : nullptr;
    if (!record) return std::nullopt;
    return record->ShallowCopy();
}
