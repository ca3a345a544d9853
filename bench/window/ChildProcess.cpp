/*
 * Starts a program with fork and execv and gives its output to the caller by lines. The
 * constructor keeps the read end of a pipe, ReadLine cuts lines from the bytes that arrive, and
 * Wait reaps the process and sets ended_, which tells the destructor that nothing is left to kill.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace window_bench {

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    if (argv.empty()) throw std::runtime_error("no program to start");
    int pipeEnds[2];
    // O_CLOEXEC closes both ends at execv; the copy dup2 makes on standard output does not carry
    // the flag and stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDERR_FILENO);
        execv(args[0], args.data());
        // Reached only when execv fails; the constructor still succeeds, and the caller sees the
        // output end and status 127.
        _exit(127);
    }
    // While the parent held this end open, read would never report the end of the output.
    close(pipeEnds[1]);
    if (pid_ < 0) {
        close(pipeEnds[0]);
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    output_ = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    if (!ended_) {
        kill(pid_, SIGKILL);
        // Reaps the killed process, which would otherwise stay a zombie.
        Wait();
    }
    close(output_);
}

std::optional<std::string> ChildProcess::ReadLine() {
    for (;;) {
        std::size_t newline = buffered_.find('\n');
        if (newline != std::string::npos) {
            std::string line = buffered_.substr(0, newline);
            buffered_.erase(0, newline + 1);
            return line;
        }
        char chunk[4096];
        ssize_t n = read(output_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (buffered_.empty()) return std::nullopt;
            // A last line without a newline is still returned; the call after it finds the buffer
            // empty and returns nothing.
            return std::exchange(buffered_, {});
        }
        buffered_.append(chunk, static_cast<std::size_t>(n));
    }
}

int ChildProcess::Wait() {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    ended_ = true;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

}  // namespace window_bench
