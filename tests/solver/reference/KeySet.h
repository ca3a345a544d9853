#pragma once
// The reference search's visited positions: open addressing over 16-byte keys, doubled when three
// quarters full. The zero key marks a free slot (FullKey never makes it).

#include <cstddef>
#include <vector>

#include "solver/reference/FullKey.h"

namespace reference {

class KeySet {
  public:
    KeySet();
    // Adds the key; false when it was there already.
    bool Insert(const Key& key);
    // Starts fetching the key's first slot into the cache, for an Insert soon after.
    void Prefetch(const Key& key) const {
#if defined(__GNUC__)
        __builtin_prefetch(&slots_[Home(key)]);
#endif
    }
    std::size_t size() const { return size_; }
    std::size_t Bytes() const { return slots_.capacity() * sizeof(Key); }

  private:
    std::size_t Home(const Key& key) const;
    void Grow();

    std::vector<Key> slots_;
    std::size_t size_ = 0;
};

}  // namespace reference
