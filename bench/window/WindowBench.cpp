// The game's window beside a bare SDL2 window, under an X server (Xvfb in `make bench-window`):
// time from start to the first drawn frame and to the window's appearing (medians of seven starts),
// peak resident memory and CPU while idle for 20 s (one start) and, for the game, CPU while a card is
// dragged. The figures are counters; the first drawn frame is also the benchmark's (manual) time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "CardDrag.h"
#include "StartProbe.h"
#include "support/TempDir.h"

namespace {

constexpr int kStarts = 6;  // besides the one that measures memory and idle CPU
constexpr double kIdleSeconds = 20;
constexpr double kDragSeconds = 5;

// The reason the figures cannot be taken here, or "".
std::string Unmeasurable() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "no X display (DISPLAY is unset): run it under Xvfb, e.g. make bench-window";
    if (std::string(STARTPROBE).empty())
        return "startprobe was not built: its source (../shared/tools/startprobe.c beside the repository, or "
               "SOLITAIRE_STARTPROBE_SOURCE) was missing when the build was configured";
    return "";
}

// The median, which one start slowed by the machine's other work does not move.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void ReportProbe(benchmark::State& state, const std::vector<std::string>& command) {
    using window_bench::StartProbe;
    // Several short starts for the start-up times, then one that stays for the memory and idle figures.
    std::vector<double> firstFrames, windows;
    for (int i = 0; i < kStarts; ++i) {
        auto figures = StartProbe(STARTPROBE, {1, 0}).Run(command);
        firstFrames.push_back(StartProbe::Number(figures, "nonblack_ms"));
        windows.push_back(StartProbe::Number(figures, "map_ms"));
    }
    auto figures = StartProbe(STARTPROBE, {3, kIdleSeconds}).Run(command);
    firstFrames.push_back(StartProbe::Number(figures, "nonblack_ms"));
    windows.push_back(StartProbe::Number(figures, "map_ms"));
    const double firstFrame = Median(firstFrames);
    state.SetIterationTime(firstFrame / 1000);
    state.counters["first_frame_ms"] = firstFrame;
    state.counters["window_ms"] = Median(windows);
    state.counters["VmHWM_KiB"] = StartProbe::Number(figures, "hwm_kb");
    state.counters["idle_cpu_pct"] = StartProbe::Number(figures, "idle_cpu_pct");
}

template <class Measure>
void Run(benchmark::State& state, Measure measure) {
    if (std::string reason = Unmeasurable(); !reason.empty()) {
        state.SkipWithError(reason.c_str());
        return;
    }
    for (auto _ : state) {
        try {
            measure(state);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
}

void BareSdlWindow(benchmark::State& state) {
    Run(state, [](benchmark::State& s) { ReportProbe(s, {BARE_SDL_WINDOW}); });
}

void SolitaireWindow(benchmark::State& state) {
    Run(state, [](benchmark::State& s) {
        test_support::TempDir data("window-bench");
        const std::vector<std::string> game{SOLITAIRE_BINARY, "--scene", "1", "--data-dir", data.path().string()};
        ReportProbe(s, game);
        s.counters["drag_cpu_pct"] = window_bench::CardDrag::CpuPercent(game, data.path(), kDragSeconds);
    });
}

}  // namespace

BENCHMARK(BareSdlWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SolitaireWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
