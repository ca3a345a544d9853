#pragma once
// Runs the real solitaire program on a script and reads back its exit status and its dump lines.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace test_support {

struct ProgramRun {
    int status = -1;
    std::vector<nlohmann::json> dumps;
};

// `options` go on the command line as they are (e.g. "--headless --seed 7"); the script is written to
// script.txt in `work`, and the data directory is `work`/data.
inline ProgramRun RunProgram(const std::filesystem::path& work, const std::string& options,
                             const std::string& script) {
    const auto scriptFile = work / "script.txt";
    std::ofstream(scriptFile) << script;
    const std::string command = std::string(SOLITAIRE_BINARY) + " " + options + " --data-dir '" +
                                (work / "data").string() + "' --script '" + scriptFile.string() + "' 2>>'" +
                                (work / "stderr.txt").string() + "'";
    ProgramRun run;
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return run;
    std::string line;
    for (int c; (c = std::fgetc(out)) != EOF;) {
        if (c != '\n') {
            line.push_back(static_cast<char>(c));
            continue;
        }
        if (line.rfind("{", 0) == 0) run.dumps.push_back(nlohmann::json::parse(line, nullptr, false));
        line.clear();
    }
    const int status = ::pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace test_support
