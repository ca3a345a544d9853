#pragma once
// A program started for a measurement: its standard output comes back through a pipe, line by line;
// its error output goes nowhere (the programs measured log to it and the probe lists windows there).

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace window_bench {

class ChildProcess {
  public:
    // Starts argv[0] with these arguments; throws std::runtime_error when it cannot be started.
    explicit ChildProcess(const std::vector<std::string>& argv);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Ends the program (SIGKILL) if it is still running.
    ~ChildProcess();

    pid_t pid() const { return pid_; }
    // The next line of its output, or nothing at its end.
    std::optional<std::string> ReadLine();
    // Waits for it to end; returns its exit status (128 + signal when a signal ended it).
    int Wait();

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffered_;
    bool ended_ = false;
};

}  // namespace window_bench
