/*
 * Reduces repeated figures to their median and extremes, and sets these and the machine's load as
 * counters on a benchmark state.
 */
#include "Spread.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace window_bench {

Spread Spread::Of(std::vector<double> values) {
    if (values.empty()) throw std::logic_error("a spread of no values");
    std::sort(values.begin(), values.end());
    // An even count gives the upper of the two middle values: 1, 2, 3, 4 has the median 3.
    return {values[values.size() / 2], values.front(), values.back()};
}

void Spread::Report(benchmark::State& state, const std::string& name, const std::string& unit) const {
    state.counters[name + unit] = median;
    state.counters[name + "_min" + unit] = min;
    state.counters[name + "_max" + unit] = max;
}

void ReportLoad(benchmark::State& state, const char* when) {
    double load = -1;  // no /proc here
    std::ifstream("/proc/loadavg") >> load;
    state.counters[std::string("load_1min_") + when] = load;
    // The library returns 0 when it cannot tell the number.
    state.counters["cores"] = std::thread::hardware_concurrency();
}

}  // namespace window_bench
