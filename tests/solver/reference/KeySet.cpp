#include "solver/reference/KeySet.h"

namespace reference {

namespace {
constexpr std::size_t kFirstSlots = 1u << 16;
}  // namespace

KeySet::KeySet() : slots_(kFirstSlots) {}

// The key's bits mixed (the low word's first bits are nearly the same for most positions of a deal),
// then taken to the table's power-of-two size.
std::size_t KeySet::Home(const Key& key) const {
    std::uint64_t h = key.low * 0x9E3779B97F4A7C15u ^ key.high;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9u;
    h ^= h >> 29;
    return static_cast<std::size_t>(h) & (slots_.size() - 1);
}

bool KeySet::Insert(const Key& key) {
    if (4 * (size_ + 1) > 3 * slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        if (slots_[i] == key) return false;
        if (slots_[i] == Key{}) {
            slots_[i] = key;
            ++size_;
            return true;
        }
    }
}

void KeySet::Grow() {
    std::vector<Key> old(slots_.size() * 2);
    old.swap(slots_);
    size_ = 0;
    for (const Key& key : old)
        if (!(key == Key{})) Insert(key);
}

}  // namespace reference
