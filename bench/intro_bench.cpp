// Frame time of the intro screen at the main window's real size: a splash
// frame, the console 28 s in (28 lines, the gauges and coloured lines), and
// the console at the end (52 lines, most of them scrambled to 200
// characters: the heaviest frame). The clock is scripted so the script stands
// still. Run from the build folder, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bench/intro_bench
#include <benchmark/benchmark.h>

#include "app/Application.h"
#include "display/FramePacer.h"
#include "display/MainWindow.h"
#include "intro/IntroScreen.h"
#include "support/GlContext.h"
#include "support/ScriptedInput.h"

namespace {

bool StartOnce()
{
    static int state = 0;
    if (state == 0) {
        EnsureEngineContext();
        StartupOptions options;
        options.openLog = false;
        options.runIntro = false;
        options.loadScene = false;
        state = StartUp(options) ? 1 : 2;
        // The scripted clock stands still here; a paced frame would move it on.
        SetFrameRateChoice(FrameRateChoice::Unlimited);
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
    // The first frames pay for compiling the programs' draw states.
    for (int i = 0; i < 3; ++i)
        screen.RunFrame();
    for (auto _ : state)
        screen.RunFrame();
    state.counters["lines"] = static_cast<double>(screen.console.size());
    state.counters["width"] = GetMainWindow().width;
    state.counters["height"] = GetMainWindow().height;
}

void BM_IntroSplashFrame(benchmark::State& state) { RunScreenFrames(state, 5.0); }
void BM_IntroConsoleFrame(benchmark::State& state) { RunScreenFrames(state, 28.0); }
void BM_IntroScrambledConsoleFrame(benchmark::State& state) { RunScreenFrames(state, 37.5); }

} // namespace

BENCHMARK(BM_IntroSplashFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_IntroConsoleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_IntroScrambledConsoleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_MAIN();
