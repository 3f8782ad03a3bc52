// Cost of the ghost haze: 10 ghosts with 50 wisps each in a full-screen game
// window, next to the floor frame of frame_bench in the same run.
//
// Whole frames (RunFrame of the real start-up without intro and scene) with
// the window and no ghosts, with 10 patrolling ghosts (small wisps) and with
// 10 chasing ghosts (enlarged wisps); then the hazes' own work alone: the 10
// draws into the bound window, and the 10 updates.
//
// Run from the build folder under a display of the size measured, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bench/particle_bench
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
#include "base/FrameState.h"
#include "ecs/Entity.h"
#include "render/Camera.h"
#include "game/GhostParticle.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace {

int width = 1920;
int height = 1080;
FloorFrame* floorFrame = nullptr;

constexpr int kGhosts = 10;

// The game window over the whole screen at the game's zoom (48 pixels per
// unit at 1080 lines), and the ghosts spread over what it shows.
struct HauntedRoom {
    GameWindow* window = nullptr;
    CameraComponent* camera = nullptr;
    std::vector<GhostParticle*> hazes;

    HauntedRoom(int ghosts, bool chasing)
    {
        Entity* cameraEntity = CreateEntity("BenchCamera");
        cameraEntity->transform.position = glm::vec3(0.0f, 0.0f, 1.0f);
        cameraEntity->transform.RecalculateTransform();
        camera = AddComponent<CameraComponent>(cameraEntity);
        camera->orthographicSize = 11.25f;
        window = GameWindowManager::Get().AddWindow(std::make_unique<GameWindow>("BenchRoom", glm::vec2(1.0f)));
        window->SetCamera(camera);

        std::srand(1);
        for (int i = 0; i < ghosts; ++i) {
            Entity* ghost = CreateEntity("BenchGhost");
            ghost->transform.position = glm::vec3(-16.0f + 3.5f * i, (i % 2 ? 4.0f : -4.0f), 0.0f);
            ghost->transform.RecalculateTransform();
            GhostParticle* haze = AddGhostParticle(ghost);
            haze->visible = true;
            haze->enlarged = chasing;
            hazes.push_back(haze);
        }
        // Spread the wisps out as a few seconds of play would.
        const double saved = Frame().deltaTime;
        Frame().deltaTime = 1.0 / 60;
        for (int frame = 0; frame < 300; ++frame)
            for (GhostParticle* haze : hazes)
                haze->Update();
        Frame().deltaTime = saved;
    }
    ~HauntedRoom() { ClearScene(); }
};

void Report(benchmark::State& state)
{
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
    Report(state);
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
    Report(state);
}

void BM_FrameRoomWithoutGhosts(benchmark::State& state)
{
    HauntedRoom room(0, false);
    RunFrames(state);
}

void BM_FrameTenPatrollingGhosts(benchmark::State& state)
{
    HauntedRoom room(kGhosts, false);
    RunFrames(state);
}

void BM_FrameTenChasingGhosts(benchmark::State& state)
{
    HauntedRoom room(kGhosts, true);
    RunFrames(state);
}

// Only the hazes' draws, into the bound window with its matrices set.
void DrawHazes(benchmark::State& state, bool chasing)
{
    HauntedRoom room(kGhosts, chasing);
    GameWindowManager::Get().RenderWindowContent(*room.window);
    room.window->BindRenderTarget();
    glEnable(GL_DEPTH_TEST);
    for (auto _ : state) {
        for (GhostParticle* haze : room.hazes)
            haze->Draw(room.camera);
        glFinish();
    }
    glDisable(GL_DEPTH_TEST);
    state.counters["wisps"] = kGhosts * kGhostParticleCount;
    Report(state);
}

void BM_DrawTenSmallHazes(benchmark::State& state) { DrawHazes(state, false); }
void BM_DrawTenEnlargedHazes(benchmark::State& state) { DrawHazes(state, true); }

void BM_UpdateTenHazes(benchmark::State& state)
{
    HauntedRoom room(kGhosts, false);
    const double saved = Frame().deltaTime;
    Frame().deltaTime = 1.0 / 60;
    for (auto _ : state)
        for (GhostParticle* haze : room.hazes)
            haze->Update();
    Frame().deltaTime = saved;
    state.counters["wisps"] = kGhosts * kGhostParticleCount;
}

} // namespace

BENCHMARK(BM_FloorFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameRoomWithoutGhosts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameTenPatrollingGhosts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameTenChasingGhosts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawTenSmallHazes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawTenEnlargedHazes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_UpdateTenHazes)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

int main(int argc, char** argv) { return RunFloorBenchmarks(argc, argv, width, height, floorFrame); }
