/*
 * Runs a separate probe program on a command and gathers the key=value words it prints into a map.
 * Run builds the probe's command line, reads its output to the end and only then judges it; Number
 * takes a single figure out of the resulting map.
 */
#include "StartProbe.h"

#include <sstream>
#include <stdexcept>

#include "ChildProcess.h"

namespace window_bench {

std::map<std::string, std::string> StartProbe::Run(const std::vector<std::string>& command) const {
    std::vector<std::string> argv{probe_, "-s",
                                  "-w",   std::to_string(settings_.settleSeconds),
                                  "-i",   std::to_string(settings_.idleSeconds),
                                  "--"};
    // The command comes after the "--", which sets its own options apart from the probe's.
    argv.insert(argv.end(), command.begin(), command.end());
    ChildProcess probe(argv);
    std::map<std::string, std::string> figures;
    while (std::optional<std::string> line = probe.ReadLine()) {
        std::istringstream words(*line);
        std::string word;
        while (words >> word) {
            std::size_t equals = word.find('=');
            // Splits at the first '=', so "a=b=c" gives the key a and the value "b=c"; a repeated
            // key keeps its last value, and words without '=' are skipped.
            if (equals != std::string::npos) figures[word.substr(0, equals)] = word.substr(equals + 1);
        }
    }
    int status = probe.Wait();
    // An error the probe reports wins over any figures printed beside it.
    if (figures.count("error"))
        throw std::runtime_error("startprobe: " + figures["error"] + " for " + command.front());
    if (figures.empty())
        throw std::runtime_error("startprobe printed nothing for " + command.front() + " (exit status " +
                                 std::to_string(status) + ")");
    return figures;
}

double StartProbe::Number(const std::map<std::string, std::string>& figures, const std::string& key) {
    auto it = figures.find(key);
    if (it == figures.end()) throw std::runtime_error("startprobe gave no " + key);
    // Reads the leading number and ignores what follows, so "12.5ms" gives 12.5; a value that
    // starts with no number makes std::stod throw std::invalid_argument.
    return std::stod(it->second);
}

}  // namespace window_bench
