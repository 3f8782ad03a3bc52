// Throughput as a player sees it: frames per wall second of the real loop
// (RunFrame, no glFinish, so frames overlap on the renderer's threads) at the
// main menu, in module 3 with its tool windows and ghosts, and of the intro
// console at its fullest, each next to the floor frame (BenchSupport.h) run
// the same way just before and just after it. With --launch instead: the time
// from main() to the first main-menu frame, intro skipped, scene loaded.
// Prints "name value" lines. Run from the build folder under a display of the
// size measured, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bench/throughput_bench
// Options: --width=N --height=N (default 1920x1080), --seconds=S per measurement.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "BenchSupport.h"
#include "ecs/SceneLoader.h"
#include "game/ModuleManagerComponent.h"
#include "intro/IntroScreen.h"
#include "menus/MenuActions.h"
#include "render/ResourceCache.h"
#include "support/ScriptedInput.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Frames per wall second of `frame` over about `seconds`.
double Rate(const std::function<void()>& frame, double seconds)
{
    for (int i = 0; i < 5; ++i)
        frame();
    glFinish();
    const auto start = Clock::now();
    long frames = 0;
    while (Seconds(start) < seconds) {
        frame();
        ++frames;
    }
    glFinish();
    return static_cast<double>(frames) / Seconds(start);
}

// The case's rate and the floor's, measured around it.
void Measure(const char* name, FloorFrame& floor, const std::function<void()>& frame, double seconds)
{
    GLFWwindow* window = GetMainWindow().window;
    const double before = Rate([&] { floor.Frame(window); }, seconds / 2);
    const double rate = Rate(frame, seconds);
    const double after = Rate([&] { floor.Frame(window); }, seconds / 2);
    std::printf("%s_fps %.2f\n%s_floor_fps %.2f\n", name, rate, name, (before + after) / 2);
    std::fflush(stdout);
}

bool LoadGame()
{
    ClearScene();
    std::string error;
    if (!LoadSceneFile(kSceneFile, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    SetNearestFilterOnCachedTextures();
    OpenMainMenu();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const auto started = Clock::now();
    int width = 1920, height = 1080;
    double seconds = 2.0;
    bool launch = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--width=", 8) == 0)
            width = std::atoi(argv[i] + 8);
        else if (std::strncmp(argv[i], "--height=", 9) == 0)
            height = std::atoi(argv[i] + 9);
        else if (std::strncmp(argv[i], "--seconds=", 10) == 0)
            seconds = std::atof(argv[i] + 10);
        else if (std::strcmp(argv[i], "--launch") == 0)
            launch = true;
    }
    EnterBuildFolder(argv[0]);
    MainWindowSettings& settings = GetMainWindowSettings();
    settings.visible = true;
    settings.width = width;
    settings.height = height;

    if (launch) {
        EnsureEngineContext();
        StartupOptions options;
        options.openLog = false;
        options.runIntro = false;
        options.settingsFile = BenchSettingsFile();
        if (!StartUp(options) || !RunFrame()) {
            std::fprintf(stderr, "the game did not start\n");
            return 1;
        }
        glFinish();
        std::printf("launch_s %.3f\n", Seconds(started));
        return 0;
    }

    if (!StartBenchGame(width, height)) {
        std::fprintf(stderr, "no display for the benchmark\n");
        return 1;
    }
    FloorFrame floor(width, height);

    {
        ScriptedInput input(0.0, 0.0);
        IntroScreen screen;
        screen.SetUp();
        // The script played to its heaviest frame (52 lines, most scrambled), then held still.
        for (double t = 0.0; t <= 37.5; t += 0.01) {
            input.now = t;
            screen.intro.RunIntroStep(screen.console);
        }
        Measure("intro_console", floor, [&] { screen.RunFrame(); }, seconds);
    }
    if (!LoadGame())
        return 1;
    Measure("main_menu", floor, [] { RunFrame(); }, seconds);
    StartGame();
    EnterModule(3);
    for (int i = 0; i < 10; ++i) // the spawn hint opens
        RunFrame();
    Measure("module3", floor, [] { RunFrame(); }, seconds);
    ClearScene();
    return 0;
}
