#pragma once
// The real solitaire program in headless scripted mode, fed its script through a pipe as the test goes
// on, so that a test can read its dumps between commands, end it normally, or kill it outright.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace test_support {

class PipedProgram {
  public:
    // Runs SOLITAIRE_BINARY --headless --data-dir DIR --script - OPTIONS..., its standard error to `errors`.
    PipedProgram(const std::vector<std::string>& options, const std::filesystem::path& dataDir,
                 const std::filesystem::path& errors) {
        std::vector<std::string> args = {SOLITAIRE_BINARY, "--headless", "--data-dir",
                                         dataDir.string(), "--script",   "-"};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        // Close-on-exec everywhere: a copy of one program's input in another would keep it from its end.
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(err, 2);
            ::execv(argv[0], argv.data());
            _exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err);
        toProgram_ = in[1];
        fromProgram_ = ::fdopen(out[0], "r");
    }
    PipedProgram(const PipedProgram&) = delete;
    PipedProgram& operator=(const PipedProgram&) = delete;
    ~PipedProgram() { Finish(); }

    // Sends the lines (each ending in a newline); false when the program has gone.
    bool Send(const std::string& lines) {
        return pid_ > 0 &&
               ::write(toProgram_, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
    }
    // Reads the program's output up to the next line that starts with `prefix`; that line, or "" when the
    // program ended first.
    std::string ReadLineStarting(const std::string& prefix) {
        char* line = nullptr;
        std::size_t size = 0;
        std::string found;
        while (found.empty() && fromProgram_ && ::getline(&line, &size, fromProgram_) > 0)
            if (std::string text(line); text.rfind(prefix, 0) == 0) found = text;
        std::free(line);
        return found;
    }
    // Runs the commands, then a dump; the dump (null when the program has gone).
    nlohmann::ordered_json Dump(const std::string& commands = "") {
        if (!Send(commands + "dump\n")) return nullptr;
        const std::string line = ReadLineStarting("{\"scene\"");
        return line.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json::parse(line);
    }
    // Kills the program as a phone's system does: at once, with no chance to save anything.
    void Kill() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
        Finish();
    }
    // Ends the script; the program's exit status (-1 when it did not exit by itself).
    int Finish() {
        if (pid_ <= 0) return -1;
        ::close(toProgram_);
        std::fclose(fromProgram_);
        fromProgram_ = nullptr;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int toProgram_ = -1;
    FILE* fromProgram_ = nullptr;
};

}  // namespace test_support
