#include "solver/reference/FullKey.h"

#include <stdexcept>

namespace reference {

namespace {
using solver::Card;
using solver::kRanks;

constexpr int kColumnBits = 8;
constexpr int kKeyBits = 128;
// A column code spends 13 values on each face-down count, and 66 on no card face down.
constexpr int kMostFaceDown = ((1 << kColumnBits) - 1 - 66) / kRanks;
constexpr int kMostTalon = 64;

class BitWriter {
  public:
    // `value` below 2 to the `bits`.
    void Put(std::uint64_t value, int bits) {
        if (bits == 0) return;
        if (used_ + bits > kKeyBits) throw std::length_error("a position needs more than 128 bits");
        if (used_ < 64) {
            key_.low |= value << used_;
            if (used_ + bits > 64) key_.high |= value >> (64 - used_);
        } else {
            key_.high |= value << (used_ - 64);
        }
        used_ += bits;
    }
    Key key() const { return key_; }

  private:
    Key key_;
    int used_ = 0;
};

std::size_t Index(int i) { return static_cast<std::size_t>(i); }

// 1 to 13F for a run of L cards on f > 0 face-down ones, 13F + 1 for the empty column, then 13 values
// for each card a run on no face-down card can start with: the root's lowest card or a king.
unsigned ColumnCode(const solver::Column& column, const solver::Column& root) {
    const unsigned run = static_cast<unsigned>(column.FaceUpCount() - 1);
    const unsigned rootFaceDown = root.faceDown;
    if (column.faceDown > 0) return 1 + (column.faceDown - 1u) * kRanks + run;
    if (column.Empty()) return rootFaceDown * kRanks + 1;
    const Card base = column.cards[0];
    const unsigned start = !root.Empty() && base == root.cards[0] ? 0u : 1u + unsigned(solver::SuitOf(base));
    return rootFaceDown * kRanks + 2 + start * kRanks + run;
}
}  // namespace

FullKey::FullKey(const solver::Position& root) : root_(root) {
    for (const solver::Column& column : root.columns)
        if (column.faceDown > kMostFaceDown)
            throw std::invalid_argument("a column holds too many face-down cards");
    if (root.talon.size > kMostTalon) throw std::invalid_argument("the talon holds too many cards");
    talonIndex_.fill(-1);
    for (int i = 0; i < root.talon.size; ++i)
        talonIndex_[root.talon.cards[Index(i)]] = static_cast<std::int8_t>(i);
}

Key FullKey::Of(const solver::Position& position) const {
    BitWriter out;
    for (std::size_t c = 0; c < solver::kColumns; ++c) {
        const solver::Column& column = position.columns[c];
        // Each card above the run's lowest is one of the two suits of the other colour.
        std::uint64_t suits = 0;
        int bits = 0;
        for (int i = column.faceDown + 1; i < column.size; ++i, ++bits)
            if (solver::SuitOf(column.cards[Index(i)]) != (solver::SuitOf(column.cards[Index(i - 1)]) ^ 1))
                suits |= std::uint64_t{1} << bits;
        out.Put(ColumnCode(column, root_.columns[c]) | suits << kColumnBits, kColumnBits + bits);
    }
    std::uint64_t talon = 0;
    for (int i = 0; i < position.talon.size; ++i)
        talon |= std::uint64_t{1} << talonIndex_[position.talon.cards[Index(i)]];
    out.Put(talon, root_.talon.size);
    return out.key();
}

}  // namespace reference
