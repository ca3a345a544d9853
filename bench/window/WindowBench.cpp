// The game's window beside a bare SDL2 window, under an X server (Xvfb in `make bench-window`):
// time from start to the first drawn frame, peak resident memory, CPU while idle and, for the game,
// CPU while a card is dragged. Each program runs once per benchmark run; the figures are counters and
// the first drawn frame is also the benchmark's (manual) time.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "CardDrag.h"
#include "ScratchDirectory.h"
#include "StartProbe.h"

namespace {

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

void ReportProbe(benchmark::State& state, const std::vector<std::string>& command) {
    window_bench::StartProbe probe(STARTPROBE, {3, kIdleSeconds});
    auto figures = probe.Run(command);
    using window_bench::StartProbe;
    const double firstFrame = StartProbe::Number(figures, "nonblack_ms");
    state.SetIterationTime(firstFrame / 1000);
    state.counters["first_frame_ms"] = firstFrame;
    state.counters["window_ms"] = StartProbe::Number(figures, "map_ms");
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
        window_bench::ScratchDirectory data;
        const std::vector<std::string> game{SOLITAIRE_BINARY, "--scene", "1", "--data-dir", data.path().string()};
        ReportProbe(s, game);
        s.counters["drag_cpu_pct"] = window_bench::CardDrag::CpuPercent(game, data.path(), kDragSeconds);
    });
}

}  // namespace

BENCHMARK(BareSdlWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SolitaireWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
