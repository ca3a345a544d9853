/*
 * Builds a script line from a move: its kind picks a tap or a drag, and only a drag looks at the
 * position, to find what to drop the card on.
 */
#include "hint/GestureWriter.h"

std::string GestureWriter::Gesture(const solver::Position& position, const solver::Move& move) {
    const std::string card = solver::CardName(move.card);
    switch (move.kind) {
        case solver::MoveKind::Draw:
        case solver::MoveKind::Restack:
            return "tap DeckButton";
        case solver::MoveKind::WasteToFoundation:
        case solver::MoveKind::ColumnToFoundation:
            return "tap " + card;
        case solver::MoveKind::WasteToColumn:
        case solver::MoveKind::ColumnToColumn:
        case solver::MoveKind::FoundationToColumn:
            break;
    }
    // Only moves onto a column get this far, so move.to can serve as a column index.
    const solver::Column& target = position.columns[move.to];
    return "drag " + card + " " +
           (target.Empty() ? "Bottom" + std::to_string(move.to) : solver::CardName(target.Top()));
}

float GestureWriter::SettleSeconds(const solver::Move& move) {
    const bool home =
        move.kind == solver::MoveKind::WasteToFoundation || move.kind == solver::MoveKind::ColumnToFoundation;
    // 0.85 s is two flights of 0.4 s with 0.05 s to spare; 0.45 s is one flight with the same
    // margin.
    return home ? 0.85f : 0.45f;
}
