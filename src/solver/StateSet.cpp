#include "solver/StateSet.h"

namespace solver {

namespace {
constexpr std::size_t kFirstSlots = 1u << 12;
}

StateSet::StateSet() : slots_(kFirstSlots, 0) {}

bool StateSet::Insert(std::uint64_t key) {
    if (key == 0) key = 1;
    // Three quarters full at most: linear probing still finds a key within a cache line or two, and
    // a table of 2^24 keys (128 MiB) holds 12 million positions.
    if (4 * (size_ + 1) > 3 * slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(key) & mask;; i = (i + 1) & mask) {
        if (slots_[i] == key) return false;
        if (slots_[i] == 0) {
            slots_[i] = key;
            ++size_;
            return true;
        }
    }
}

void StateSet::Grow() {
    std::vector<std::uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    size_ = 0;
    for (std::uint64_t key : old)
        if (key != 0) Insert(key);
}

}  // namespace solver
