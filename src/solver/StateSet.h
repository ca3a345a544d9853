#pragma once
// The search's visited positions, by key: open addressing over a power-of-two table of keys that
// doubles when three quarters full. The key 0 marks a free slot, so a key of 0 is stored as 1.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver {

class StateSet {
  public:
    StateSet();
    // Adds the key; false when it was there already.
    bool Insert(std::uint64_t key);
    // Starts fetching the key's first slot into the cache, for an Insert soon after.
    void Prefetch(std::uint64_t key) const {
#if defined(__GNUC__)
        __builtin_prefetch(&slots_[static_cast<std::size_t>(key == 0 ? 1 : key) & (slots_.size() - 1)]);
#endif
    }
    std::size_t size() const { return size_; }
    std::size_t Bytes() const { return slots_.capacity() * sizeof(std::uint64_t); }

  private:
    void Grow();

    std::vector<std::uint64_t> slots_;
    std::size_t size_ = 0;
};

}  // namespace solver
