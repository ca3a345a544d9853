#pragma once
// The key presses that make a model move on the table, as script lines. Every walk starts from the
// stock, which Up and Left reach from anywhere: down to the column, along it, up into its run; or along
// the top row to the waste or a foundation.

#include <string>
#include <vector>

#include "play/PileFocus.h"
#include "solver/Move.h"
#include "solver/Position.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

namespace test_support {

inline void Press(std::vector<std::string>& keys, const char* key, int times = 1) {
    for (int i = 0; i < times; ++i) keys.push_back(std::string("key ") + key);
}

inline void WalkHomeThenTo(std::vector<std::string>& keys, const PileFocus& to) {
    // More Ups than a column has face-up cards lead to the top row; Left then stops on the stock.
    Press(keys, "Up", 15);
    Press(keys, "Left", 5);
    switch (to.pile) {
        case Pile::Stock:
            return;
        case Pile::Waste:
            return Press(keys, "Right");
        case Pile::Foundation:
            return Press(keys, "Right", 2 + to.index);
        case Pile::Column:
            Press(keys, "Down");
            Press(keys, "Right", to.index);
            return Press(keys, "Up", to.depth);
    }
}

// The foundation of the table that holds the suit of `card`.
inline int FoundationOf(const Solitaire& table, solver::Card card) {
    const std::string suit = solver::CardName(card).substr(0, 1);
    for (int k = 0; k < PileFocus::kFoundations; ++k)
        if (table.topPos[static_cast<std::size_t>(k)]->GetComponent<Selectable>()->suit == suit) return k;
    return 0;
}

// The source of a move onto a column: the card that is picked up.
inline PileFocus Source(const Solitaire& table, const solver::Position& position, const solver::Move& move) {
    if (move.kind == solver::MoveKind::WasteToColumn) return {Pile::Waste, 0, 0};
    if (move.kind == solver::MoveKind::FoundationToColumn)
        return {Pile::Foundation, FoundationOf(table, move.card), 0};
    const solver::Column& column = position.columns[move.from];
    int at = 0;
    while (at < column.size && column.cards[static_cast<std::size_t>(at)] != move.card) ++at;
    return {Pile::Column, move.from, column.size - 1 - at};
}

inline std::vector<std::string> MoveKeys(const Solitaire& table, const solver::Position& position,
                                         const solver::Move& move) {
    std::vector<std::string> keys;
    switch (move.kind) {
        case solver::MoveKind::Draw:
        case solver::MoveKind::Restack:
            Press(keys, "D");
            return keys;
        case solver::MoveKind::WasteToFoundation:
            WalkHomeThenTo(keys, {Pile::Waste, 0, 0});
            Press(keys, "F");
            return keys;
        case solver::MoveKind::ColumnToFoundation:
            WalkHomeThenTo(keys, {Pile::Column, move.from, 0});
            Press(keys, "F");
            return keys;
        case solver::MoveKind::WasteToColumn:
        case solver::MoveKind::ColumnToColumn:
        case solver::MoveKind::FoundationToColumn:
            break;
    }
    WalkHomeThenTo(keys, Source(table, position, move));
    Press(keys, "Enter");
    WalkHomeThenTo(keys, {Pile::Column, move.to, 0});
    Press(keys, "Space");
    return keys;
}

}  // namespace test_support
