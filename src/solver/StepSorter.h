#pragma once
// A search node's steps, collected with a priority and then put in order: lower first, the order of
// collection within a priority. Reused from node to node, so it allocates nothing.

#include <array>
#include <cstddef>
#include <utility>

#include "solver/Rules.h"

namespace solver {

class StepSorter {
  public:
    void Clear() { size_ = 0; }
    void Add(int priority, const Move& move) { steps_[size_++] = {priority, move}; }
    void Write(MoveList& out);

  private:
    std::array<std::pair<int, Move>, MoveList::kCapacity> steps_;
    std::size_t size_ = 0;
};

}  // namespace solver
