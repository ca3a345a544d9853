#pragma once
// The search's visited positions, by key: open addressing over a table of keys that grows when three
// quarters full, up to the size the most keys it is told of need. The key 0 marks a free slot, so a key
// of 0 is stored as 1.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver {

class StateSet {
  public:
    StateSet();
    // The most keys the table will be asked to hold (more are still taken, at the cost of memory).
    void LimitTo(std::uint64_t mostKeys);
    // Adds the key; false when it was there already.
    bool Insert(std::uint64_t key);
    // Starts fetching the key's first slot into the cache, for an Insert soon after.
    void Prefetch(std::uint64_t key) const {
#if defined(__GNUC__)
        __builtin_prefetch(&slots_[Home(key == 0 ? 1 : key)]);
#endif
    }
    std::size_t size() const { return size_; }
    std::size_t Bytes() const { return slots_.capacity() * sizeof(std::uint64_t); }

  private:
    // The key's high half scaled to the table, so that its size need not be a power of two.
    std::size_t Home(std::uint64_t key) const {
        return static_cast<std::size_t>(((key >> 32) * slots_.size()) >> 32);
    }
    void Grow();

    std::vector<std::uint64_t> slots_;
    std::size_t size_ = 0;
    std::uint64_t mostKeys_;
};

}  // namespace solver
