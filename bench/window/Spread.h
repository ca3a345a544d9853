#pragma once
// Figures of repeated runs as the window benchmark reports them: the median, which one run slowed by
// the machine's other work does not move, with the least and the most seen; and the machine's load
// while they were taken, for the figures mean little without it.

#include <string>
#include <vector>

namespace benchmark {
class State;
}

namespace window_bench {

struct Spread {
    double median = 0;
    double min = 0;
    double max = 0;

    // Of at least one value.
    static Spread Of(std::vector<double> values);
    // Sets the counters NAME (the median), NAME_min and NAME_max, each NAME followed by `unit`.
    void Report(benchmark::State& state, const std::string& name, const std::string& unit) const;
};

// Sets load_1min_before, or after, to the 1-minute load average (/proc/loadavg) and cores to the CPUs.
void ReportLoad(benchmark::State& state, const char* when);

}  // namespace window_bench
