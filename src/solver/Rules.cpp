/*
 * Lists the legal moves of a position and carries a move out in place. LegalMoves reads the piles
 * and fills the caller's list, clearing it first. Apply tests nothing itself, so its move has to
 * come from such a list for the same position or pass IsLegal, which builds a fresh list and looks
 * the move up.
 */
#include "solver/Rules.h"

#include <algorithm>

namespace solver {

namespace {
std::uint8_t Index(int i) { return static_cast<std::uint8_t>(i); }

// Called once cards have left the column. If only face-down cards remain, the top one turns up, so
// size 3 with 3 face down becomes 2 face down; an empty column or one with a face-up card stays as
// it is.
void TurnUpUncovered(Column& column) {
    if (column.size > 0 && column.faceDown == column.size) --column.faceDown;
}

// skip is the column the run comes from, or -1 when the card comes from elsewhere. A king gets one
// move for each empty column.
void PushToColumns(const Position& position, MoveKind kind, int from, Card card, int skip, MoveList& out) {
    for (int to = 0; to < kColumns; ++to)
        if (to != skip && TakesCard(position.columns[Index(to)], card))
            out.Push({kind, Index(from), Index(to), card});
}
}  // namespace

void LegalMoves(const Position& position, MoveList& out) {
    out.Clear();
    const Talon& talon = position.talon;
    if (!talon.StockEmpty())
        out.Push({MoveKind::Draw, 0, 0, 0});
    else if (!talon.WasteEmpty())
        out.Push({MoveKind::Restack, 0, 0, 0});
    if (!talon.WasteEmpty()) {
        const Card top = talon.WasteTop();
        if (FoundationTakes(position, top)) out.Push({MoveKind::WasteToFoundation, 0, 0, top});
        PushToColumns(position, MoveKind::WasteToColumn, 0, top, -1, out);
    }
    for (int from = 0; from < kColumns; ++from) {
        const Column& column = position.columns[Index(from)];
        if (column.Empty()) continue;
        if (FoundationTakes(position, column.Top()))
            out.Push({MoveKind::ColumnToFoundation, Index(from), 0, column.Top()});
        // A run can start at any face-up card. The cards above it already fit on one another, so
        // only its lowest card is tested against the target.
        for (int i = column.faceDown; i < column.size; ++i)
            PushToColumns(position, MoveKind::ColumnToColumn, from, column.cards[Index(i)], from, out);
    }
    for (int suit = 0; suit < kSuits; ++suit) {
        const int rank = position.foundations[Index(suit)];
        if (rank > 0)
            PushToColumns(position, MoveKind::FoundationToColumn, suit, MakeCard(suit, rank), -1, out);
    }
}

void Apply(Position& position, const Move& move) {
    Talon& talon = position.talon;
    switch (move.kind) {
        case MoveKind::Draw:
            ++talon.drawn;
            return;
        case MoveKind::Restack:
            talon.drawn = 0;
            return;
        case MoveKind::WasteToFoundation:
            // Remove also lowers drawn, so the card before this one becomes the waste's top.
            talon.Remove(talon.drawn - 1);
            ++position.foundations[Index(SuitOf(move.card))];
            return;
        case MoveKind::WasteToColumn:
            talon.Remove(talon.drawn - 1);
            position.columns[move.to].Push(move.card);
            return;
        case MoveKind::ColumnToFoundation: {
            Column& column = position.columns[move.from];
            --column.size;
            TurnUpUncovered(column);
            ++position.foundations[Index(SuitOf(move.card))];
            return;
        }
        case MoveKind::ColumnToColumn: {
            Column& from = position.columns[move.from];
            Column& to = position.columns[move.to];
            // With size 6, 2 face down and the card at index 4, two cards are pushed and size
            // becomes 4. With the card at index 2, size becomes 2 and the card at index 1 turns
            // up.
            const auto first =
                std::find(from.cards.begin() + from.faceDown, from.cards.begin() + from.size, move.card);
            for (auto it = first; it != from.cards.begin() + from.size; ++it) to.Push(*it);
            from.size = static_cast<std::uint8_t>(first - from.cards.begin());
            TurnUpUncovered(from);
            return;
        }
        case MoveKind::FoundationToColumn:
            // Here from is a suit, not a column.
            --position.foundations[move.from];
            position.columns[move.to].Push(move.card);
            return;
    }
}

bool IsLegal(const Position& position, const Move& move) {
    MoveList moves;
    LegalMoves(position, moves);
    // Moves compare by all four fields, so unused ones must be 0 as LegalMoves writes them: a draw
    // that names a card is not found.
    return std::find(moves.begin(), moves.end(), move) != moves.end();
}

}  // namespace solver
