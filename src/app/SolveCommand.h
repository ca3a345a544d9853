#pragma once
// `solitaire solve`: decides the deals of seeds with the solver and prints JSON.
//
//   solitaire solve --seed N [--limit-states S] [--limit-seconds T]
//   solitaire solve --seeds A-B [--jobs J] [--limit-states S] [--limit-seconds T]
//
// One line per seed: {"seed", "verdict", "moves", "states", "seconds", "memory"} (memory: the bytes
// the search held for its tables); a range ends with {"summary": {...}}: how many deals were winnable,
// not winnable and undecided, the median, 99th-percentile and longest time, the most memory one
// search held and the process's peak resident memory.

#include <iosfwd>
#include <string>
#include <vector>

class SolveCommand {
  public:
    // The arguments after "solve"; returns the exit status: 0, or 2 on a bad argument (with a message).
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
