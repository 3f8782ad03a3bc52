// What each desktop source costs at start-up, for a 1920 x 1080 game area:
// reading the X11 root window, the screenshot portal (the mock portal on a
// private bus: the D-Bus round trip, reading and decoding its PNG and the
// crop; a real desktop adds its own time to take the picture), and composing
// the drawn desktop. Run from the build folder under Xvfb, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bench/desktop_source_bench
#include <map>
#include <memory>

#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include "display/DesktopSource.h"
#include "support/PortalBus.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

DesktopSourceSeams Session(std::map<std::string, std::string> vars)
{
    DesktopSourceSeams seams;
    auto shared = std::make_shared<std::map<std::string, std::string>>(std::move(vars));
    seams.env = [shared](const char* name) -> const char* {
        auto it = shared->find(name);
        return it == shared->end() ? nullptr : it->second.c_str();
    };
    return seams;
}

void Measure(benchmark::State& state, DesktopChoice choice, const DesktopSourceSeams& seams, DesktopSource wanted)
{
    for (auto _ : state) {
        DesktopRead read = ReadDesktop(choice, 0, 0, kWidth, kHeight, seams);
        if (read.source != wanted) {
            state.SkipWithError((std::string("got ") + DesktopSourceName(read.source)).c_str());
            return;
        }
        benchmark::DoNotOptimize(read.pixels.data());
    }
}

void BM_DesktopFromX11Root(benchmark::State& state)
{
    static const bool started = glfwInit();
    if (!started) {
        state.SkipWithError("no display");
        return;
    }
    Measure(state, DesktopChoice::Capture, Session({}), DesktopSource::X11Root);
}

void BM_DesktopFromPortal(benchmark::State& state)
{
    PortalBus bus("picture", kWidth, kHeight);
    if (!bus.error.empty()) {
        state.SkipWithError(bus.error.c_str());
        return;
    }
    Measure(state, DesktopChoice::Capture,
            Session({{"WAYLAND_DISPLAY", "wayland-0"}, {"DBUS_SESSION_BUS_ADDRESS", bus.Address()}}),
            DesktopSource::Portal);
}

void BM_DesktopDrawn(benchmark::State& state)
{
    Measure(state, DesktopChoice::Drawn, Session({}), DesktopSource::Drawn);
}

} // namespace

BENCHMARK(BM_DesktopFromX11Root)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_DesktopFromPortal)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DesktopDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK_MAIN();
