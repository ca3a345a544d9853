/*
 * Words a move for a reader, with the card by its name and columns by their numbers from 0.
 */
#include "solver/Move.h"

namespace solver {

namespace {
std::string ColumnText(int column) { return "column " + std::to_string(column); }
}  // namespace

std::string MoveText(const Move& move) {
    const std::string card = CardName(move.card);
    switch (move.kind) {
        case MoveKind::Draw:
            // Draws and restacks from LegalMoves carry card 0, which CardName spells as CA, so the
            // name is left out of both texts.
            return "draw";
        case MoveKind::Restack:
            return "restack";
        case MoveKind::WasteToFoundation:
            return card + " waste -> foundation";
        case MoveKind::WasteToColumn:
            return card + " waste -> " + ColumnText(move.to);
        case MoveKind::ColumnToFoundation:
            return card + " " + ColumnText(move.from) + " -> foundation";
        case MoveKind::ColumnToColumn:
            return card + " " + ColumnText(move.from) + " -> " + ColumnText(move.to);
        case MoveKind::FoundationToColumn:
            return card + " foundation -> " + ColumnText(move.to);
    }
    // Reached only if kind holds a value outside the enumeration, since every listed kind has
    // returned above.
    return card;
}

}  // namespace solver
