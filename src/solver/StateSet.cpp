#include "solver/StateSet.h"

#include <limits>

namespace solver {

namespace {
constexpr std::size_t kFirstSlots = 1u << 12;

// Three quarters full at most: linear probing still finds a key within a cache line or two.
bool Crowded(std::size_t keys, std::size_t slots) { return 4 * keys > 3 * slots; }

// Room for the keys, and one more, within three quarters of the slots.
std::uint64_t SlotsFor(std::uint64_t keys) { return keys / 3 * 4 + 8; }
}  // namespace

StateSet::StateSet() : slots_(kFirstSlots, 0), mostKeys_(std::numeric_limits<std::uint64_t>::max() / 8) {}

void StateSet::LimitTo(std::uint64_t mostKeys) { mostKeys_ = mostKeys; }

bool StateSet::Insert(std::uint64_t key) {
    if (key == 0) key = 1;
    if (Crowded(size_ + 1, slots_.size())) Grow();
    const std::size_t slots = slots_.size();
    for (std::size_t i = Home(key);;) {
        if (slots_[i] == key) return false;
        if (slots_[i] == 0) {
            slots_[i] = key;
            ++size_;
            return true;
        }
        if (++i == slots) i = 0;
    }
}

// Doubles the table, except that once the size the most keys need is at most three times the table,
// it goes there at once: the old and the new table are held together while the keys move, so a last
// step from 64 MiB to 171 MiB (16 million keys) stays within 256 MiB where two doublings would not.
void StateSet::Grow() {
    const std::uint64_t now = slots_.size();
    const std::uint64_t last = SlotsFor(mostKeys_);
    std::vector<std::uint64_t> old(static_cast<std::size_t>(last > now && last <= 3 * now ? last : 2 * now),
                                   0);
    old.swap(slots_);
    size_ = 0;
    for (std::uint64_t key : old)
        if (key != 0) Insert(key);
}

}  // namespace solver
