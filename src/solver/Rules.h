#pragma once
// The moves of draw-one Klondike with the waste turned back without limit: a run built down in
// alternating colours moves onto a column whose top takes its lowest card, only a king (with its run)
// onto an empty column, foundations built up by suit from the ace, a foundation's top card back onto
// a column, and the card a move uncovers turned face up.

#include <array>
#include <cstddef>

#include "solver/Move.h"
#include "solver/Position.h"

namespace solver {

// Room for every move of any position, without allocating.
class MoveList {
  public:
    static constexpr std::size_t kCapacity = 256;

    void Push(const Move& move) { moves_[size_++] = move; }
    void Clear() { size_ = 0; }
    // Keeps the moves `keep` takes, in their order.
    template <class Keep>
    void KeepOnly(Keep keep) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size_; ++i)
            if (keep(moves_[i])) moves_[kept++] = moves_[i];
        size_ = kept;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Move* begin() const { return moves_.data(); }
    const Move* end() const { return moves_.data() + size_; }
    const Move& operator[](std::size_t i) const { return moves_[i]; }

  private:
    std::array<Move, kCapacity> moves_;
    std::size_t size_ = 0;
};

// Whether the card may go onto the column: onto a top it fits, or, a king, onto the empty column.
inline bool TakesCard(const Column& column, Card card) {
    return column.Empty() ? RankOf(card) == kRanks : FitsOn(card, column.Top());
}
// The rank the card's foundation needs next is the card's.
inline bool FoundationTakes(const Position& position, Card card) {
    return position.foundations[static_cast<std::size_t>(SuitOf(card))] + 1 == RankOf(card);
}

// Every legal move, in a fixed order.
void LegalMoves(const Position& position, MoveList& out);
// Carries out a legal move (the caller makes sure it is one).
void Apply(Position& position, const Move& move);
// Whether the move is among the legal ones.
bool IsLegal(const Position& position, const Move& move);

}  // namespace solver
