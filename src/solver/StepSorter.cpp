#include "solver/StepSorter.h"

#include <algorithm>

namespace solver {

namespace {
constexpr int kTieBits = 32;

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
    std::uint64_t key = static_cast<std::uint64_t>(priority) << kTieBits;
    if (shuffle_ != 0) {
        const std::uint64_t bits = static_cast<std::uint64_t>(move.kind) << 24 |
                                   static_cast<std::uint64_t>(move.from) << 16 |
                                   static_cast<std::uint64_t>(move.to) << 8 | move.card;
        key |= Mix(bits ^ salt_) >> kTieBits;
    }
    steps_[size_++] = {key, move};
}

void StepSorter::Write(MoveList& out) {
    // An insertion sort: stable, and with a few dozen steps at most quicker than std::stable_sort,
    // which takes a buffer from the heap on every call.
    for (std::size_t i = 1; i < size_; ++i) {
        const auto step = steps_[i];
        std::size_t j = i;
        for (; j > 0 && step.first < steps_[j - 1].first; --j) steps_[j] = steps_[j - 1];
        steps_[j] = step;
    }
    out.Clear();
    for (std::size_t i = 0; i < size_; ++i) out.Push(steps_[i].second);
}

}  // namespace solver
