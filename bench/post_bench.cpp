// Cost of the main window's post effects in whole frames, next to the floor
// frame of frame_bench in the same run: the shipped scene with the main menu,
// and with the game window open (the player active), each without the EMP
// warp, with the warp at rest (its pass skipped) and mid-wave (the wave held at
// progress 0.3, where the ring crosses the middle of the screen); then the
// resting warp with its pass drawn anyway, to show what the skip saves, and a
// cracked screen (3 hits) at rest.
//
// Run from the build folder under a display of the size measured, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bench/post_bench
// Options: --width=N --height=N (default 1920x1080) and any Google Benchmark flag.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "render/TextureResource.h"
#include "resources/ResourceCache.h"
#include "render/VoronoiCrackPost.h"
#include "render/WarpPost.h"
#include "windows/EmpWave.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowsState.h"

namespace {

int width = 1920;
int height = 1080;
FloorFrame* floorFrame = nullptr;

enum class Wave { None, Rest, Mid, RestDrawn };

bool LoadShippedScene(benchmark::State& state, bool gameWindow)
{
    std::string error;
    if (!LoadSceneFile(kSceneFile, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    SetNearestFilterOnCachedTextures();
    OpenMainMenu();
    if (gameWindow) {
        GameWindowManager& manager = GameWindowManager::Get();
        if (GameWindow* menu = manager.FindWindow("MainMenuWindow"))
            menu->isOpen = false;
        if (GameWindow* game = manager.FindWindow("GameWindow"))
            game->isOpen = true;
        if (Entity* player = FindEntity("PlayerCharacter"))
            player->SetActive(true);
    }
    return true;
}

void RunFrames(benchmark::State& state, bool gameWindow, Wave wave, float crack = 0.0f)
{
    if (!LoadShippedScene(state, gameWindow)) {
        ClearScene();
        return;
    }
    MainWindow& main = GetMainWindow();
    WarpPost* warp = Windows().EmpWave;
    // Without the effect: off the chain and not driven.
    std::vector<std::unique_ptr<PostProcess>> parked;
    if (wave == Wave::None) {
        parked = std::move(main.effects);
        main.effects.clear();
        Windows().EmpWave = nullptr;
    }
    if (warp)
        warp->skipWhenStill = wave != Wave::RestDrawn;
    VoronoiCrackPost* crackEffect = FirstCrackEffect(main);
    // The shipped scene may have no cracked window yet.
    if (!crackEffect && crack > 0.0f)
        crackEffect = main.AttachPostProcess<VoronoiCrackPost>();

    for (auto _ : state) {
        // Each frame, as the cracked window does: the player's first update
        // switches the crack off again.
        if (crackEffect && crack > 0.0f) {
            crackEffect->SetEnabled(true);
            crackEffect->SetCrackProgress(crack);
        }
        if (wave == Wave::Mid) {
            Windows().EmpWaveRunning = true;
            Windows().EmpWaveProgress = 0.3f;
        }
        if (!RunFrame()) {
            state.SkipWithError("the game asked to close");
            break;
        }
        glFinish();
    }

    Windows().EmpWaveRunning = false;
    Windows().EmpWaveProgress = kEmpWaveRestProgress;
    if (warp)
        warp->skipWhenStill = true;
    if (wave == Wave::None) {
        main.effects = std::move(parked);
        Windows().EmpWave = warp;
    }
    if (crackEffect) {
        crackEffect->SetEnabled(false);
        crackEffect->SetCrackProgress(0.0f);
    }
    ClearScene();
    state.counters["width"] = width;
    state.counters["height"] = height;
}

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

void BM_MainMenuNoWarp(benchmark::State& state) { RunFrames(state, false, Wave::None); }
void BM_MainMenuWarpAtRest(benchmark::State& state) { RunFrames(state, false, Wave::Rest); }
void BM_MainMenuMidWave(benchmark::State& state) { RunFrames(state, false, Wave::Mid); }
void BM_GameWindowNoWarp(benchmark::State& state) { RunFrames(state, true, Wave::None); }
void BM_GameWindowWarpAtRest(benchmark::State& state) { RunFrames(state, true, Wave::Rest); }
void BM_GameWindowMidWave(benchmark::State& state) { RunFrames(state, true, Wave::Mid); }
void BM_GameWindowRestPassDrawn(benchmark::State& state) { RunFrames(state, true, Wave::RestDrawn); }
void BM_GameWindowCrackThreeHits(benchmark::State& state) { RunFrames(state, true, Wave::Rest, 0.6f); }

} // namespace

#define WHOLE_FRAME(name)                                                                                            \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true)
WHOLE_FRAME(BM_FloorFrame);
WHOLE_FRAME(BM_MainMenuNoWarp);
WHOLE_FRAME(BM_MainMenuWarpAtRest);
WHOLE_FRAME(BM_MainMenuMidWave);
WHOLE_FRAME(BM_GameWindowNoWarp);
WHOLE_FRAME(BM_GameWindowWarpAtRest);
WHOLE_FRAME(BM_GameWindowMidWave);
WHOLE_FRAME(BM_GameWindowRestPassDrawn);
WHOLE_FRAME(BM_GameWindowCrackThreeHits);

int main(int argc, char** argv) { return RunFloorBenchmarks(argc, argv, width, height, floorFrame); }
