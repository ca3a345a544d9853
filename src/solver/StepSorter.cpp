#include "solver/StepSorter.h"

namespace solver {

namespace {
constexpr int kTieBits = 32;
// The place of a step in the collection, below its priority and shuffled rank.
constexpr int kPlaceBits = 8;
constexpr std::uint64_t kPlaceMask = (std::uint64_t{1} << kPlaceBits) - 1;
static_assert(MoveList::kCapacity <= kPlaceMask + 1);

// The finaliser of splitmix64.
std::uint64_t Mix(std::uint64_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
}  // namespace

void StepSorter::Shuffle(std::uint64_t shuffle) {
    shuffle_ = shuffle;
    salt_ = Mix(shuffle);
}

void StepSorter::Add(int priority, const Move& move) {
    std::uint64_t order = static_cast<std::uint64_t>(priority) << (kTieBits + kPlaceBits);
    if (shuffle_ != 0) {
        const std::uint64_t bits = static_cast<std::uint64_t>(move.kind) << 24 |
                                   static_cast<std::uint64_t>(move.from) << 16 |
                                   static_cast<std::uint64_t>(move.to) << 8 | move.card;
        order |= Mix(bits ^ salt_) >> kTieBits << kPlaceBits;
    }
    order_[size_] = order | size_;
    moves_[size_++] = move;
}

void StepSorter::Write(MoveList& out) {
    // An insertion sort: with a few dozen steps at most quicker than std::sort.
    for (std::size_t i = 1; i < size_; ++i) {
        const std::uint64_t order = order_[i];
        std::size_t j = i;
        for (; j > 0 && order < order_[j - 1]; --j) order_[j] = order_[j - 1];
        order_[j] = order;
    }
    out.Clear();
    for (std::size_t i = 0; i < size_; ++i) out.Push(moves_[order_[i] & kPlaceMask]);
}

}  // namespace solver
