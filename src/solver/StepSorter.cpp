#include "solver/StepSorter.h"

#include <algorithm>

namespace solver {

void StepSorter::Write(MoveList& out) {
    std::stable_sort(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(size_),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    out.Clear();
    for (std::size_t i = 0; i < size_; ++i) out.Push(steps_[i].second);
}

}  // namespace solver
