#include "play/PileFocus.h"

#include <algorithm>

namespace {
constexpr int kTopSlots = 2 + PileFocus::kFoundations;
// The foundations lie over columns 3 to 6; column 2 has no pile above it.
constexpr int kFirstFoundationColumn = 3;

// A top-row pile's place in a row counted from the stock: the stock 0, the waste 1, the foundations from
// `firstFoundation` on; a column gets `column`. The top row's slots and the columns under it count alike.
int Place(const PileFocus& focus, int firstFoundation, int column) {
    switch (focus.pile) {
        case Pile::Stock:
            return 0;
        case Pile::Waste:
            return 1;
        case Pile::Foundation:
            return firstFoundation + focus.index;
        case Pile::Column:
            break;
    }
    return column;
}
}  // namespace

int PileFocus::TopSlot() const { return Place(*this, 2, -1); }

PileFocus PileFocus::AtTopSlot(int slot) {
    if (slot <= 0) return {Pile::Stock, 0, 0};
    if (slot == 1) return {Pile::Waste, 0, 0};
    return {Pile::Foundation, slot - 2, 0};
}

PileFocus PileFocus::AboveColumn(int column) {
    if (column >= kFirstFoundationColumn) return {Pile::Foundation, column - kFirstFoundationColumn, 0};
    return AtTopSlot(std::min(column, 1));
}

int PileFocus::ColumnBelow() const { return Place(*this, kFirstFoundationColumn, index); }

PileFocus PileFocus::Moved(FocusMove move, const Shape& shape, bool holding) const {
    if (pile != Pile::Column) {
        const int slot = TopSlot();
        switch (move) {
            case FocusMove::Left:
                return AtTopSlot(std::max(slot - 1, 0));
            case FocusMove::Right:
                return AtTopSlot(std::min(slot + 1, kTopSlots - 1));
            case FocusMove::Up:
                return *this;
            case FocusMove::Down:
                return {Pile::Column, ColumnBelow(), 0};
        }
    }
    const int cards = shape[static_cast<std::size_t>(std::clamp(index, 0, kColumns - 1))];
    const int at = holding ? 0 : std::clamp(depth, 0, std::max(cards - 1, 0));
    switch (move) {
        case FocusMove::Left:
            return {Pile::Column, std::max(index - 1, 0), 0};
        case FocusMove::Right:
            return {Pile::Column, std::min(index + 1, kColumns - 1), 0};
        case FocusMove::Up:
            if (!holding && at + 1 < cards) return {Pile::Column, index, at + 1};
            return AboveColumn(index);
        case FocusMove::Down:
            return {Pile::Column, index, std::max(at - 1, 0)};
    }
    return *this;
}
