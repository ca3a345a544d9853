#pragma once
// Runs the startprobe tool on a program: it starts the program, finds its window, takes screenshots
// of it until the first non-black one, samples its peak memory and then its CPU over an idle span,
// and prints one line of key=value figures, which this parses.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace window_bench {

class StartProbe {
  public:
    struct Settings {
        double settleSeconds = 3;  // from the window's appearing to the memory sample
        double idleSeconds = 20;   // the span over which idle CPU is measured
    };

    StartProbe(std::string probe, Settings settings) : probe_(std::move(probe)), settings_(settings) {}

    // The probe's figures for the program; throws std::runtime_error with the probe's complaint when it
    // found no window or printed nothing.
    std::map<std::string, std::string> Run(const std::vector<std::string>& command) const;
    // A figure from Run's result as a number; throws std::runtime_error when it is missing.
    static double Number(const std::map<std::string, std::string>& figures, const std::string& key);

  private:
    std::string probe_;
    Settings settings_;
};

}  // namespace window_bench
