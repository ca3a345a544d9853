#include "solver/StepSorter.h"

#include <algorithm>

namespace solver {

void StepSorter::Write(MoveList& out) {
    // An insertion sort: stable, and with a few dozen steps at most quicker than std::stable_sort,
    // which takes a buffer from the heap on every call.
    for (std::size_t i = 1; i < size_; ++i) {
        const auto step = steps_[i];
        std::size_t j = i;
        for (; j > 0 && step.first < steps_[j - 1].first; --j) steps_[j] = steps_[j - 1];
        steps_[j] = step;
    }
    out.Clear();
    for (std::size_t i = 0; i < size_; ++i) out.Push(steps_[i].second);
}

}  // namespace solver
