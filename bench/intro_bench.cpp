// Frame time of the intro screen at the main window's real size (run under
// Xvfb at 1920x1080): a splash frame, and a frame of the full console at the
// end of the script. The clock is scripted so the script stands still.
#include <benchmark/benchmark.h>

#include "core/Application.h"
#include "core/MainWindow.h"
#include "intro/IntroScreen.h"
#include "support/ScriptedInput.h"

namespace {

bool StartOnce()
{
    static int state = 0;
    if (state == 0) {
        StartupOptions options;
        options.openLog = false;
        options.runIntro = false;
        options.loadScene = false;
        state = StartUp(options) ? 1 : 2;
    }
    return state == 1;
}

void RunScreenFrames(benchmark::State& state, double scriptTime)
{
    if (!StartOnce()) {
        state.SkipWithError("no display");
        return;
    }
    ScriptedInput input(0.0, 0.0);
    IntroScreen screen;
    screen.SetUp();
    // Play the script up to the wanted time without drawing.
    for (double t = 0.0; t <= scriptTime; t += 0.01) {
        input.now = t;
        screen.intro.RunIntroStep(screen.console);
    }
    for (auto _ : state)
        screen.RunFrame();
    state.counters["lines"] = static_cast<double>(screen.console.size());
    state.counters["width"] = GetMainWindow().width;
    state.counters["height"] = GetMainWindow().height;
}

void BM_IntroSplashFrame(benchmark::State& state) { RunScreenFrames(state, 5.0); }
void BM_IntroConsoleFrame(benchmark::State& state) { RunScreenFrames(state, 37.5); }

} // namespace

BENCHMARK(BM_IntroSplashFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_IntroConsoleFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_MAIN();
