#include "solver/PositionHash.h"

namespace solver {

namespace {
// What a card lies on: another card, or (this value) nothing, at a column's bottom or the talon's start.
constexpr int kNothing = kCards;
constexpr int kBelow = kCards + 1;

// A card's three kinds of place: face down in a column, face up in one, or in the talon.
enum Place { kFaceDown, kFaceUp, kInTalon, kPlaces };

// The finaliser of splitmix64: every input bit reaches every output bit.
constexpr std::uint64_t Mix(std::uint64_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A random word for every card in every kind of place on every card it could lie on: the splitmix64
// stream's word at the triple's place in a fixed order, the same from run to run. It is worked out when
// asked: a table of them would add 67 kB of random bytes to the browser's download.
std::uint64_t Word(Place place, Card card, int below) {
    constexpr std::uint64_t kStart = 0x2545F4914F6CDD1Dull;
    constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15ull;
    const auto index =
        (static_cast<std::uint64_t>(place) * kCards + card) * kBelow + static_cast<std::uint64_t>(below);
    return Mix(kStart + (index + 1) * kStep);
}

// What the column's card at `index` lies on.
int Below(const Column& column, int index) {
    return index > 0 ? column.cards[static_cast<std::size_t>(index - 1)] : kNothing;
}

int TopOrNothing(const Column& column) { return column.Empty() ? kNothing : column.Top(); }

// The column's cards from `index` up leave it: the words of the lowest of them and, when it uncovers
// the last face-down card, of that card turning face up.
std::uint64_t Leave(const Column& column, int index) {
    std::uint64_t change = Word(kFaceUp, column.cards[static_cast<std::size_t>(index)], Below(column, index));
    if (index > 0 && index == column.faceDown) {
        const Card uncovered = column.cards[static_cast<std::size_t>(index - 1)];
        change ^= Word(kFaceDown, uncovered, Below(column, index - 1)) ^
                  Word(kFaceUp, uncovered, Below(column, index - 1));
    }
    return change;
}

// The waste's top leaves the talon: its word goes, and the card after it follows the one before it.
std::uint64_t LeaveTalon(const Talon& talon) {
    const int index = talon.drawn - 1;
    const int before = index > 0 ? talon.cards[static_cast<std::size_t>(index - 1)] : kNothing;
    const Card card = talon.cards[static_cast<std::size_t>(index)];
    std::uint64_t change = Word(kInTalon, card, before);
    if (index + 1 < talon.size) {
        const Card after = talon.cards[static_cast<std::size_t>(index + 1)];
        change ^= Word(kInTalon, after, card) ^ Word(kInTalon, after, before);
    }
    return change;
}
}  // namespace

// A column is told by which card lies on which, so the key is the same whatever the order of the
// columns: the exclusive-or of one word for each card, chosen by the card, what it lies on and whether
// it is face down. The talon is told the same way by each card's predecessor. The foundations hold the
// cards that are nowhere else, so they need no word of their own.
std::uint64_t CanonicalHash(const Position& position) {
    std::uint64_t key = 0;
    for (const Column& column : position.columns) {
        int below = kNothing;
        for (int i = 0; i < column.size; ++i) {
            const Card card = column.cards[static_cast<std::size_t>(i)];
            key ^= Word(i < column.faceDown ? kFaceDown : kFaceUp, card, below);
            below = card;
        }
    }
    int before = kNothing;
    for (int i = 0; i < position.talon.size; ++i) {
        const Card card = position.talon.cards[static_cast<std::size_t>(i)];
        key ^= Word(kInTalon, card, before);
        before = card;
    }
    return key;
}

std::uint64_t KeyChange(const Position& before, const Move& move) {
    switch (move.kind) {
        case MoveKind::Draw:
        case MoveKind::Restack:
            return 0;
        case MoveKind::WasteToFoundation:
            return LeaveTalon(before.talon);
        case MoveKind::WasteToColumn:
            return LeaveTalon(before.talon) ^ Word(kFaceUp, move.card, TopOrNothing(before.columns[move.to]));
        case MoveKind::ColumnToFoundation: {
            const Column& column = before.columns[move.from];
            return Leave(column, column.size - 1);
        }
        case MoveKind::ColumnToColumn: {
            const Column& column = before.columns[move.from];
            int index = column.faceDown;
            while (column.cards[static_cast<std::size_t>(index)] != move.card) ++index;
            return Leave(column, index) ^ Word(kFaceUp, move.card, TopOrNothing(before.columns[move.to]));
        }
        case MoveKind::FoundationToColumn:
            return Word(kFaceUp, move.card, TopOrNothing(before.columns[move.to]));
    }
    return 0;
}

}  // namespace solver
