#pragma once
// A bounded record of the most recent items: once it holds its capacity, each new item takes the place
// of the oldest. Items are numbered from 0 in the order they came, so a reader can keep a mark and ask
// for what came after it; what has been dropped since is simply no longer there.
//
// The slots are reused in place: filling the one Next returns by assignment keeps its storage, so once
// the record is full, adding an item no longer than those before allocates nothing.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class RecentItems {
  public:
    explicit RecentItems(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

    // The slot of a new item, to be filled by the caller; it holds the dropped item's old value.
    T& Next() {
        const std::size_t slot = added_ % capacity_;
        if (slot == items_.size()) items_.emplace_back();
        ++added_;
        if (added_ - first_ > capacity_) ++first_;
        return items_[slot];
    }

    std::size_t Capacity() const { return capacity_; }
    // The number of every item ever added: the number the next one gets.
    std::size_t Added() const { return added_; }
    // The number of the oldest item kept.
    std::size_t First() const { return first_; }
    std::size_t Size() const { return added_ - first_; }
    bool Empty() const { return Size() == 0; }
    // The item numbered n, First() <= n < Added().
    const T& At(std::size_t n) const { return items_[n % capacity_]; }

    // The kept items from the one numbered `from` (or the oldest kept, if that came later), oldest first.
    std::vector<T> From(std::size_t from) const {
        std::vector<T> out;
        for (std::size_t n = std::max(from, first_); n < added_; ++n) out.push_back(At(n));
        return out;
    }
    std::vector<T> All() const { return From(first_); }

    // Drops every kept item; the numbering goes on.
    void Clear() { first_ = added_; }

  private:
    std::size_t capacity_;
    std::vector<T> items_;  // grows to the capacity, then each slot is reused in turn
    std::size_t added_ = 0;
    std::size_t first_ = 0;
};

}  // namespace engine
