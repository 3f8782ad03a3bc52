// Throughput as a player sees it: frames per wall second of the real loop
// (RunFrame, no glFinish, so frames overlap on the renderer's threads) at the
// main menu, in module 3 with its tool windows and ghosts, and of the intro
// console at its fullest, and with the hunter walking back and forth in
// modules 1 and 3 (ghosts about, tool windows open), each next to the floor frame (BenchSupport.h) run
// the same way just before and just after it. With --launch instead: the time
// from main() to the first main-menu frame, intro skipped, scene loaded.
// Prints "name value" lines. Run from the build folder under a display of the
// size measured, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bench/throughput_bench
// Options: --width=N --height=N (default 1920x1080), --seconds=S per measurement.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "ecs/SceneLoader.h"
#include "game/ModuleManagerComponent.h"
#include "intro/IntroScreen.h"
#include "menus/MenuActions.h"
#include "render/TextureResource.h"
#include "resources/ResourceCache.h"
#include "windows/GameWindowManager.h"
#include "support/ScriptedInput.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Processor time of the whole process (the renderer's threads included), in seconds.
double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Frames per wall second of `frame` over about `seconds`; `cpuPerFrame` gets
// the processor seconds a frame took, which a busy machine disturbs less.
double Rate(const std::function<void()>& frame, double seconds, double* cpuPerFrame = nullptr)
{
    for (int i = 0; i < 5; ++i)
        frame();
    glFinish();
    const auto start = Clock::now();
    const double cpuStart = ProcessorSeconds();
    long frames = 0;
    while (Seconds(start) < seconds) {
        frame();
        ++frames;
    }
    glFinish();
    if (cpuPerFrame)
        *cpuPerFrame = (ProcessorSeconds() - cpuStart) / static_cast<double>(frames);
    return static_cast<double>(frames) / Seconds(start);
}

// The case's rate and the floor's, measured around it.
void Measure(const char* name, FloorFrame& floor, const std::function<void()>& frame, double seconds)
{
    GLFWwindow* window = GetMainWindow().window;
    double cpuBefore = 0.0, cpu = 0.0, cpuAfter = 0.0;
    const double before = Rate([&] { floor.Frame(window); }, seconds / 2, &cpuBefore);
    // What the frames did, per frame: composed whole, in part, or kept; each
    // open window's image drawn whole or in part.
    GameWindowManager& manager = GameWindowManager::Get();
    const uint64_t composed = manager.framesComposed, inPart = manager.framesComposedInPart,
                   kept = manager.framesKept;
    struct Drawn {
        uint64_t images, inPart, pixels;
    };
    std::vector<Drawn> drawn;
    for (const GameWindow* w : manager.windows)
        drawn.push_back({w->keptImage.drawn, w->keptImage.drawnInPart, w->keptImage.pixelsDrawn});
    const uint64_t pixelsComposed = manager.pixelsComposed;
    const uint64_t frames = manager.framesComposed + manager.framesKept;
    const double rate = Rate(frame, seconds, &cpu);
    const double count = std::max<double>(1.0, static_cast<double>(manager.framesComposed + manager.framesKept - frames));
    const double after = Rate([&] { floor.Frame(window); }, seconds / 2, &cpuAfter);
    std::printf("%s_fps %.2f\n%s_floor_fps %.2f\n", name, rate, name, (before + after) / 2);
    std::printf("%s_cpu_ms %.3f\n%s_floor_cpu_ms %.3f\n", name, cpu * 1000, name, (cpuBefore + cpuAfter) * 500);
    std::printf("%s_composed_whole %.2f\n%s_composed_in_part %.2f\n%s_kept %.2f\n", name,
                (manager.framesComposed - composed - (manager.framesComposedInPart - inPart)) / count, name,
                (manager.framesComposedInPart - inPart) / count, name, (manager.framesKept - kept) / count);
    std::printf("%s_composed_pixels %.0f\n", name, (manager.pixelsComposed - pixelsComposed) / count);
    for (size_t i = 0; i < drawn.size() && i < manager.windows.size(); ++i) {
        const GameWindow& w = *manager.windows[i];
        if (w.isOpen)
            std::printf("%s_drawn_%s %.2f\n%s_drawn_in_part_%s %.2f\n%s_drawn_pixels_%s %.0f of %d\n", name,
                        w.name.c_str(), (w.keptImage.drawn - drawn[i].images) / count, name, w.name.c_str(),
                        (w.keptImage.drawnInPart - drawn[i].inPart) / count, name, w.name.c_str(),
                        (w.keptImage.pixelsDrawn - drawn[i].pixels) / count, w.pixelSize.x * w.pixelSize.y);
    }
    std::fflush(stdout);
}

// The hunter walks right for a while, then left, by scripted keys: frames of
// the real loop in which the game window's picture changes every frame.
void MeasureWalking(const char* name, FloorFrame& floor, int module, double seconds)
{
    EnterModule(module);
    ScriptedInput input(1.0 / 60.0, 0.0);
    for (int i = 0; i < 10; ++i) // the spawn hint opens
        RunFrame();
    int frame = 0;
    Measure(name, floor, [&] {
        // 20 frames a way: a third of a second, well inside the room.
        if (frame % 20 == 0) {
            const bool right = (frame / 20) % 2 == 0;
            input.KeyUp(right ? GLFW_KEY_A : GLFW_KEY_D);
            input.KeyDown(right ? GLFW_KEY_D : GLFW_KEY_A);
        }
        ++frame;
        RunFrame();
    }, seconds);
    // Frames shown by copying only their changed rectangle to the screen.
    std::printf("%s_shown_in_part %.2f\n", name,
                static_cast<double>(input.presentedAreas) / std::max(1, input.swaps + input.keptPictures));
    input.KeyUp(GLFW_KEY_A);
    input.KeyUp(GLFW_KEY_D);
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
    EnsureEngineContext();
    MainWindowSettings& settings = GetMainWindowSettings();
    settings.visible = true;
    settings.width = width;
    settings.height = height;

    if (launch) {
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
    MeasureWalking("module1_walking", floor, 1, seconds);
    MeasureWalking("module3_walking", floor, 3, seconds);
    ClearScene();
    return 0;
}
