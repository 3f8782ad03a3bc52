// The whole level, measured: loading the shipped scene (the first load, which
// also fills the caches, and later ones) (and, for comparison,
// another scene file given with --other-scene=PATH, e.g. the scene before the
// level grew) with the peak resident memory of the process, and real frames
// of the game loop in module 1 and in module 3 with its three tool windows
// open, next to the floor frame of frame_bench in the same run (the machines
// are noisy; only figures from the same run compare). Peak memory is the
// whole process's: run one load benchmark per process to compare scenes, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bench/level_bench --benchmark_filter=LoadShipped
// Options: --width=N --height=N (default 1920x1080), --other-scene=PATH and any
// Google Benchmark flag.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <sys/resource.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "base/FrameState.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "game/ModuleManagerComponent.h"
#include "menus/MenuActions.h"
#include "render/TextureResource.h"
#include "resources/ResourceCache.h"
#include "windows/GameWindowManager.h"

namespace {

int width = 1920;
int height = 1080;
std::string otherScene;
FloorFrame* floorFrame = nullptr;

double PeakRssMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_FloorFrame(benchmark::State& state)
{
    GLFWwindow* window = GetMainWindow().window;
    for (auto _ : state) {
        floorFrame->Frame(window);
        glFinish();
    }
}

void LoadScene(benchmark::State& state, const std::string& path)
{
    if (path.empty()) {
        state.SkipWithError("no scene file given");
        return;
    }
    // The first load also fills the texture, sound and shader caches.
    ClearScene();
    std::string firstError;
    const double t0 = glfwGetTime();
    if (!LoadSceneFile(path, firstError)) {
        state.SkipWithError(firstError.c_str());
        return;
    }
    state.counters["firstLoadMs"] = (glfwGetTime() - t0) * 1000.0;
    size_t entities = 0;
    for (auto _ : state) {
        ClearScene();
        std::string error;
        if (!LoadSceneFile(path, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.PauseTiming();
        entities = 0;
        for (Entity* root : CurrentScene().rootEntities) {
            std::vector<Entity*> todo{root};
            while (!todo.empty()) {
                Entity* e = todo.back();
                todo.pop_back();
                ++entities;
                todo.insert(todo.end(), e->children.begin(), e->children.end());
            }
        }
        state.ResumeTiming();
    }
    ClearScene();
    state.counters["entities"] = static_cast<double>(entities);
    state.counters["peakRssMB"] = PeakRssMegabytes();
}

void BM_LoadShippedScene(benchmark::State& state) { LoadScene(state, kSceneFile); }
void BM_LoadOtherScene(benchmark::State& state) { LoadScene(state, otherScene); }

// The game as after Start, then in module `module`: real frames of the loop.
// With `walk`, the hunter steps a little left and right every frame, so the
// game window's picture changes in every frame.
void ModuleFrames(benchmark::State& state, int module, bool walk = false)
{
    ClearScene();
    std::string error;
    if (!LoadSceneFile(kSceneFile, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SetNearestFilterOnCachedTextures();
    OpenMainMenu();
    StartGame();
    EnterModule(module);
    for (int i = 0; i < 10; ++i) // warm-up: first draws, the spawn hint opens
        RunFrame();
    int open = 0;
    GameWindowManager& manager = GameWindowManager::Get();
    std::vector<std::pair<GameWindow*, uint64_t>> drawnBefore;
    for (GameWindow* window : manager.windows) {
        open += window->isOpen;
        if (window->isOpen)
            drawnBefore.emplace_back(window, window->keptImage.drawn);
    }
    const uint64_t keptBefore = manager.framesKept;
    int64_t frames = 0;
    Entity* hunter = FindEntity("PlayerCharacter");
    for (auto _ : state) {
        if (walk && hunter) {
            const glm::vec3 at = hunter->transform.WorldPosition();
            hunter->transform.SetWorldPosition(at + glm::vec3(frames % 2 ? -0.05f : 0.05f, 0.0f, 0.0f));
        }
        if (!RunFrame()) {
            state.SkipWithError("the loop stopped");
            break;
        }
        glFinish();
        ++frames;
    }
    state.counters["openWindows"] = open;
    // How often the composed frame was kept whole, and each window's image drawn.
    if (frames > 0) {
        state.counters["framesKept"] = static_cast<double>(manager.framesKept - keptBefore) / frames;
        for (const auto& [window, before] : drawnBefore)
            state.counters["drawn_" + window->name] = static_cast<double>(window->keptImage.drawn - before) / frames;
    }
    // The whole process's peak: meaningful when this case runs alone, e.g.
    // --benchmark_filter=Module3 (the scene load cases keep their own).
    state.counters["peakRssMB"] = PeakRssMegabytes();
    ClearScene();
}

void BM_Module1Frame(benchmark::State& state) { ModuleFrames(state, 1); }
void BM_Module3FrameWithToolWindows(benchmark::State& state) { ModuleFrames(state, 3); }
void BM_Module3FrameWalking(benchmark::State& state) { ModuleFrames(state, 3, true); }

} // namespace

BENCHMARK(BM_FloorFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadShippedScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_LoadOtherScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Module1Frame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Module3FrameWithToolWindows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Module3FrameWalking)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    std::vector<char*> args;
    args.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--width=", 8) == 0)
            width = std::atoi(argv[i] + 8);
        else if (std::strncmp(argv[i], "--height=", 9) == 0)
            height = std::atoi(argv[i] + 9);
        else if (std::strncmp(argv[i], "--other-scene=", 14) == 0)
            otherScene = argv[i] + 14;
        else
            args.push_back(argv[i]);
    }
    EnterBuildFolder(argv[0]);
    if (!StartBenchGame(width, height)) {
        std::fprintf(stderr, "no display for the benchmark\n");
        return 1;
    }
    int w = 0, h = 0;
    glfwGetFramebufferSize(GetMainWindow().window, &w, &h);
    if (w != width || h != height) {
        std::fprintf(stderr, "window is %dx%d, wanted %dx%d: run under a display at least that large\n", w, h, width,
                     height);
        return 1;
    }
    floorFrame = new FloorFrame(width, height);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
