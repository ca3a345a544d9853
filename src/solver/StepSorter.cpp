#include "solver/StepSorter.h"

namespace solver {

void StepSorter::Add(int priority, const Move& move) {
    // Kept in order as they come: a node has a few dozen steps at most, so an insertion beats a sort
    // and allocates nothing (std::stable_sort takes a buffer from the heap on every call).
    std::size_t i = size_++;
    for (; i > 0 && steps_[i - 1].first > priority; --i) steps_[i] = steps_[i - 1];
    steps_[i] = {priority, move};
}

void StepSorter::Write(MoveList& out) const {
    out.Clear();
    for (std::size_t i = 0; i < size_; ++i) out.Push(steps_[i].second);
}

}  // namespace solver
