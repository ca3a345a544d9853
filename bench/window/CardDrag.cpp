/*
 * Measures how much CPU the game uses while a card is dragged. Script builds the text of the drag,
 * and CpuPercent writes it to a file, starts the game on it and reads its output until two lines
 * starting with '{' have come. The first sets the baseline for wall clock and CPU time and the
 * second closes the span, so starting up and the opening wait stay out of the figure.
 */
#include "CardDrag.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ChildProcess.h"

namespace window_bench {

namespace {
constexpr double kFramesPerSecond = 60;
constexpr double kPi = 3.14159265358979323846;
// The first column's only card after the deal, in the game's screen pixels from the lower left (the
// window shows a 1080x1920 screen).
constexpr int kCardX = 90, kCardY = 1420;
constexpr double kCircleX = 540, kCircleY = 900, kRadius = 300;

// User and system CPU seconds the process has used so far, from /proc/PID/stat.
double CpuSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Searching from the end finds the parenthesis that closes the name even when the name holds
    // one itself.
    std::size_t name = stat.rfind(')');  // the program's name may hold blanks
    if (name == std::string::npos)
        throw std::runtime_error("cannot read /proc/" + std::to_string(pid) + "/stat");
    // Steps over the parenthesis and the blank after it, so the first word read is field 3.
    std::istringstream fields(stat.substr(name + 2));
    std::string field;
    // After the name: state is field 3, utime 14 and stime 15.
    for (int i = 3; i < 14; ++i) fields >> field;
    // The loop has used up fields 3 to 13, so the next two words are utime and stime, both in
    // clock ticks.
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool IsDump(const std::string& line) { return !line.empty() && line.front() == '{'; }
}  // namespace

std::string CardDrag::Script(double seconds) {
    std::ostringstream script;
    script << "wait 3\ndump\npress " << kCardX << ' ' << kCardY << '\n';
    // One move for each frame: 2 seconds give 120 moves, 3 degrees apart.
    const int frames = static_cast<int>(std::lround(seconds * kFramesPerSecond));
    for (int i = 1; i <= frames; ++i) {
        const double angle = 2 * kPi * i / frames;
        script << "move " << std::lround(kCircleX + kRadius * std::cos(angle)) << ' '
               << std::lround(kCircleY + kRadius * std::sin(angle)) << '\n';
    }
    script << "release " << kCardX << ' ' << kCardY << "\ndump\n";
    return script.str();
}

double CardDrag::CpuPercent(std::vector<std::string> game, const std::filesystem::path& directory,
                            double seconds) {
    const std::filesystem::path scriptFile = directory / "drag.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(scriptFile) << Script(seconds);
    game.push_back("--script");
    game.push_back(scriptFile.string());
    ChildProcess child(game);
    using Clock = std::chrono::steady_clock;
    Clock::time_point start;
    double startCpu = 0;
    int dumps = 0;
    while (std::optional<std::string> line = child.ReadLine()) {
        if (!IsDump(*line)) continue;
        if (++dumps == 1) {
            start = Clock::now();
            startCpu = CpuSeconds(child.pid());
            continue;
        }
        const double cpu = CpuSeconds(child.pid()) - startCpu;
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        // Both readings come before this wait, so the game's shutdown is not counted, and its
        // /proc entry is still there to be read.
        child.Wait();
        return 100 * cpu / elapsed;
    }
    throw std::runtime_error("the game ended before the drag was over (exit status " +
                             std::to_string(child.Wait()) + ")");
}

}  // namespace window_bench
