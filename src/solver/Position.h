#pragma once
// The table as plain values: seven columns (face-down cards under a face-up run), four foundations
// built by suit, and the talon (the stock with the waste beside it). Fixed-size arrays only, so a
// position is copied without allocating; the search copies one per node.
//
// The talon keeps its cards in the one order the stock and the waste share: the waste is the first
// `drawn` cards (its top the last of them), the stock the rest (the next card drawn first). A draw
// moves the boundary one card on; turning the waste back puts it to 0. Playing the waste's top takes
// that card out and keeps the order of the others.

#include <array>
#include <cstdint>

#include "solver/Card.h"

namespace solver {

inline constexpr int kColumns = 7;
// Six face-down cards under a run from the king to the ace.
inline constexpr int kMaxColumnCards = 6 + kRanks;
// A deal leaves 24 cards to the talon; a made-up position may leave it more.
inline constexpr int kTalonCards = kCards;

struct Column {
    std::array<Card, kMaxColumnCards> cards{};  // from the lowest card up
    std::uint8_t size = 0;
    std::uint8_t faceDown = 0;  // the first cards lie face down

    bool Empty() const { return size == 0; }
    Card Top() const { return cards[size - 1u]; }
    int FaceUpCount() const { return size - faceDown; }
    void Push(Card card) { cards[size++] = card; }
};

struct Talon {
    std::array<Card, kTalonCards> cards{};
    std::uint8_t size = 0;
    std::uint8_t drawn = 0;  // the waste's size

    bool WasteEmpty() const { return drawn == 0; }
    bool StockEmpty() const { return drawn == size; }
    Card WasteTop() const { return cards[drawn - 1u]; }
    // Takes out the card at `index`, keeping the others' order; a card of the waste shrinks it.
    void Remove(int index);
};

struct Position {
    std::array<Column, kColumns> columns{};
    // The rank on top of each suit's foundation, 0 while empty.
    std::array<std::uint8_t, kSuits> foundations{};
    Talon talon;

    int CardsHome() const;
    bool Won() const { return CardsHome() == kCards; }
    // Every card exactly once, no column or talon over its size, and each column's face-up run built
    // down in alternating colours: what every position reached by play satisfies.
    bool Sound() const;
};

bool operator==(const Column& a, const Column& b);
bool operator==(const Talon& a, const Talon& b);
bool operator==(const Position& a, const Position& b);

}  // namespace solver
