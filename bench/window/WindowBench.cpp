// The game's window beside a bare SDL2 window, under an X server (Xvfb in `make bench-window`):
// time from start to the first drawn frame and to the window's appearing (seven starts), peak resident
// memory and CPU while idle for 20 s (one start) and, for the game, CPU while a card is dragged (three
// drags) and the time from a click on "Play without an account" to the table (seven starts; beside it,
// the same headless). Repeated figures are medians with the least and the most seen (NAME_min, NAME_max);
// the 1-minute load average before and after each benchmark says how busy the machine was. The first
// drawn frame's median is also the benchmark's (manual) time.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "CardDrag.h"
#include "ClickToTable.h"
#include "Spread.h"
#include "StartProbe.h"
#include "support/TempDir.h"

namespace {

constexpr int kStarts = 6;  // besides the one that measures memory and idle CPU
constexpr int kDrags = 3;
constexpr int kClicks = 7;
constexpr double kIdleSeconds = 20;
constexpr double kDragSeconds = 5;

using window_bench::Spread;

// The reason the figures cannot be taken here, or "".
std::string Unmeasurable() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "no X display (DISPLAY is unset): run it under Xvfb, e.g. make bench-window";
    if (std::string(STARTPROBE).empty())
        return "startprobe was not built: its source (../shared/tools/startprobe.c beside the repository, or "
               "SOLITAIRE_STARTPROBE_SOURCE) was missing when the build was configured";
    return "";
}

template <class Measure>
Spread Repeat(int times, Measure measure) {
    std::vector<double> values;
    for (int i = 0; i < times; ++i) values.push_back(measure());
    return Spread::Of(values);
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
    const Spread firstFrame = Spread::Of(firstFrames);
    state.SetIterationTime(firstFrame.median / 1000);
    firstFrame.Report(state, "first_frame", "_ms");
    Spread::Of(windows).Report(state, "window", "_ms");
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
            window_bench::ReportLoad(state, "before");
            measure(state);
            window_bench::ReportLoad(state, "after");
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
        const std::vector<std::string> game{SOLITAIRE_BINARY, "--scene", "1", "--data-dir",
                                            data.path().string()};
        ReportProbe(s, game);
        Repeat(kDrags, [&] {
            return window_bench::CardDrag::CpuPercent(game, data.path(), kDragSeconds);
        }).Report(s, "drag_cpu", "_pct");
    });
}

// Each start has a data directory of its own, as a new player's first sign-in.
void SolitaireClickToTable(benchmark::State& state) {
    auto game = [](const test_support::TempDir& data) {
        return std::vector<std::string>{SOLITAIRE_BINARY, "--data-dir", data.path().string()};
    };
    Run(state, [&](benchmark::State& s) {
        Repeat(kClicks, [&] {
            test_support::TempDir data("window-bench");
            return window_bench::ClickToTable::WindowMilliseconds(game(data));
        }).Report(s, "click_to_table", "_ms");
        Repeat(kClicks, [&] {
            test_support::TempDir data("window-bench");
            return window_bench::ClickToTable::HeadlessMilliseconds(game(data), data.path());
        }).Report(s, "headless_signin_to_table", "_ms");
    });
}

}  // namespace

BENCHMARK(BareSdlWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SolitaireWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SolitaireClickToTable)->Iterations(1)->Unit(benchmark::kMillisecond);
