#pragma once
// A search node's steps, collected with a priority and then put in order: lower first, then within a
// priority the order of collection, or, once shuffled, an order of its own for each shuffle (fixed, so
// a search stays deterministic). Reused from node to node, so it allocates nothing.

#include <array>
#include <cstddef>
#include <cstdint>

#include "solver/Rules.h"

namespace solver {

class StepSorter {
  public:
    // 0 keeps the order of collection.
    void Shuffle(std::uint64_t shuffle);
    void Clear() { size_ = 0; }
    void Add(int priority, const Move& move);
    void Write(MoveList& out);

  private:
    // Each step's order: its priority, then its shuffled rank, then its place in the collection, so
    // that no two are alike and a plain sort of the words is a stable one.
    std::array<std::uint64_t, MoveList::kCapacity> order_;
    std::array<Move, MoveList::kCapacity> moves_;
    std::size_t size_ = 0;
    std::uint64_t shuffle_ = 0;
    std::uint64_t salt_ = 0;  // the shuffle mixed, worked out once
};

}  // namespace solver
