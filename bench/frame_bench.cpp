// Frame time of the real game loop next to the floor that any frame of ours
// pays on this machine, measured side by side in one run (the machines are
// noisy; only figures from the same run compare).
//
// The floor: clear a framebuffer, blit a full-screen texture into it, draw one
// full-screen textured quad from it into a second framebuffer, blit that to
// the window, swap (interval 0). The game loop: RunFrame() of the real
// start-up without intro and scene; then with the shipped scene, once with the
// main menu open (as the game starts) and once with four windows open (the
// main menu, the game window with the player and two more views of the room).
//
// Run from the build folder under a display of the size measured, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bench/frame_bench
// Options: --width=N --height=N (default 1920x1080) and any Google Benchmark flag.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "app/Application.h"
#include "display/MainRenderTarget.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "render/Camera.h"
#include "render/TextureResource.h"
#include "resources/ResourceCache.h"
#include "windows/GameWindowManager.h"

namespace {

int width = 1920;
int height = 1080;

FloorFrame* floorFrame = nullptr;

void BM_FloorFrame(benchmark::State& state)
{
    GLFWwindow* window = GetMainWindow().window;
    for (auto _ : state) {
        floorFrame->Frame(window);
        glFinish();
    }
    state.counters["width"] = width;
    state.counters["height"] = height;
}

void BM_GameLoopFrame(benchmark::State& state)
{
    for (auto _ : state) {
        if (!RunFrame()) {
            state.SkipWithError("the game asked to close");
            break;
        }
        glFinish();
    }
    state.counters["width"] = width;
    state.counters["height"] = height;
}

// The shipped scene as start-up leaves it: only the main menu open.
bool LoadShippedScene(benchmark::State& state)
{
    std::string error;
    if (!LoadSceneFile(kSceneFile, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    SetNearestFilterOnCachedTextures();
    OpenMainMenu();
    return true;
}

// Also the game window with the player, and two smaller windows whose cameras
// look at the room too (tool-window sized).
void OpenFourWindows()
{
    GameWindowManager& manager = GameWindowManager::Get();
    manager.FindWindow("GameWindow")->isOpen = true;
    FindEntity("PlayerCharacter")->SetActive(true);
    const glm::vec2 places[2] = {{-0.6f, 0.55f}, {0.65f, -0.5f}};
    for (int i = 0; i < 2; ++i) {
        Entity* cameraEntity = CreateEntity("BenchCamera");
        cameraEntity->transform.position = glm::vec3(-4.0f + 6.0f * i, -5.0f, 1.0f);
        cameraEntity->transform.RecalculateTransform();
        CameraComponent* camera = AddComponent<CameraComponent>(cameraEntity);
        camera->orthographicSize = 3.0f;
        GameWindow* window =
            manager.AddWindow(std::make_unique<GameWindow>("BenchWindow", glm::vec2(0.3f * 9 / 16 * 4 / 3, 0.3f)));
        window->SetCamera(camera);
        window->position = places[i];
    }
}

void RunFrames(benchmark::State& state)
{
    for (auto _ : state) {
        if (!RunFrame()) {
            state.SkipWithError("the game asked to close");
            break;
        }
        glFinish();
    }
    state.counters["width"] = width;
    state.counters["height"] = height;
}

void BM_MainMenuFrame(benchmark::State& state)
{
    if (LoadShippedScene(state))
        RunFrames(state);
    ClearScene();
}

void BM_FourWindowsFrame(benchmark::State& state)
{
    if (LoadShippedScene(state)) {
        OpenFourWindows();
        RunFrames(state);
    }
    ClearScene();
}

// The window manager's part of a frame: every open window into its framebuffer,
// onto the main target with its frame, the screen-space pass, the present.
void BM_DrawWindowsMainMenu(benchmark::State& state)
{
    if (LoadShippedScene(state))
        for (auto _ : state) {
            GameWindowManager::Get().DrawWindows();
            glFinish();
        }
    ClearScene();
}

void BM_DrawWindowsFourWindows(benchmark::State& state)
{
    if (LoadShippedScene(state)) {
        OpenFourWindows();
        for (auto _ : state) {
            GameWindowManager::Get().DrawWindows();
            glFinish();
        }
    }
    ClearScene();
}

// One window's own image (the 960 x 720 main menu), without compositing.
void BM_MainMenuWindowContent(benchmark::State& state)
{
    if (LoadShippedScene(state)) {
        GameWindow* menu = GameWindowManager::Get().FindWindow("MainMenuWindow");
        for (auto _ : state) {
            GameWindowManager::Get().RenderWindowContent(*menu);
            glFinish();
        }
    }
    ClearScene();
}

// The pieces of a game frame, each on its own, to see where the time goes.
void BM_ClearMainTarget(benchmark::State& state)
{
    for (auto _ : state) {
        GetMainWindow().BindRenderTarget();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
}

void BM_CopyDesktopToMainTarget(benchmark::State& state)
{
    for (auto _ : state) {
        CopyDesktopToMainTarget();
        glFinish();
    }
}

void BM_PresentMainRenderTarget(benchmark::State& state)
{
    for (auto _ : state) {
        PresentMainRenderTarget();
        glFinish();
    }
}

void BM_SwapBuffers(benchmark::State& state)
{
    GLFWwindow* window = GetMainWindow().window;
    for (auto _ : state) {
        glfwSwapBuffers(window);
        glFinish();
    }
}

} // namespace

BENCHMARK(BM_FloorFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GameLoopFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FourWindowsFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(BM_DrawWindowsMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_DrawWindowsFourWindows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_MainMenuWindowContent)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

BENCHMARK(BM_ClearMainTarget)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_CopyDesktopToMainTarget)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_PresentMainRenderTarget)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_SwapBuffers)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

int main(int argc, char** argv) { return RunFloorBenchmarks(argc, argv, width, height, floorFrame); }
