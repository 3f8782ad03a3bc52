// The hunter's world, measured: the CPU cost per frame of IntegrateVelocities
// + UpdateCollisions with module 1's tile maps (the hunter walking), and the
// draw cost of module 1's tile maps in the game window, next to the floor
// frame of frame_bench in the same run (the machines are noisy; only figures
// from the same run compare).
//
// Run from the build folder under a display of the size measured, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bench/physics_bench
// Options: --width=N --height=N (default 1920x1080) and any Google Benchmark flag.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "base/FrameState.h"
#include "ecs/EntitySearch.h"
#include "ecs/SceneLoader.h"
#include "physics/Collisions.h"
#include "physics/PhysicsComponent.h"
#include "physics/PhysicsIntegration.h"
#include "physics/TilemapColliderComponent.h"
#include "render/TextureResource.h"
#include "resources/ResourceCache.h"
#include "render/TilemapRendererComponent.h"
#include "windows/GameWindowManager.h"

namespace {

int width = 1920;
int height = 1080;
FloorFrame* floorFrame = nullptr;

bool LoadGame(benchmark::State& state)
{
    ClearScene();
    std::string error;
    if (!LoadSceneFile(kSceneFile, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    SetNearestFilterOnCachedTextures();
    GameWindowManager::Get().FindWindow("GameWindow")->isOpen = true;
    FindEntity("PlayerCharacter")->SetActive(true);
    return true;
}

void SetTileMapsEnabled(bool on)
{
    for (Entity* e : FindAllEntitiesWith<TilemapRendererComponent>())
        GetComponent<TilemapRendererComponent>(e)->SetEnabled(on);
}

void BM_FloorFrame(benchmark::State& state)
{
    GLFWwindow* window = GetMainWindow().window;
    for (auto _ : state) {
        floorFrame->Frame(window);
        glFinish();
    }
}

// The game window's own image (world passes into its framebuffer), with and
// without the tile maps: the difference is what the tile maps cost to draw.
void RenderGameWindow(benchmark::State& state, bool tileMaps)
{
    if (!LoadGame(state))
        return;
    SetTileMapsEnabled(tileMaps);
    GameWindow& game = *GameWindowManager::Get().FindWindow("GameWindow");
    int tiles = 0;
    for (Entity* e : FindAllEntitiesWith<TilemapRendererComponent>())
        tiles += static_cast<int>(GetComponent<TilemapRendererComponent>(e)->tiles.size());
    for (auto _ : state) {
        GameWindowManager::Get().RenderWindowContent(game);
        glFinish();
    }
    state.counters["tiles"] = tileMaps ? tiles : 0;
    state.counters["pixels"] = game.pixelSize.x * game.pixelSize.y;
    ClearScene();
}

void BM_GameWindowWithTileMaps(benchmark::State& state) { RenderGameWindow(state, true); }
void BM_GameWindowWithoutTileMaps(benchmark::State& state) { RenderGameWindow(state, false); }

// One frame's physics with the shipped module: every body integrated, then
// the tile, body and trigger passes; the hunter walks east into the wall.
void BM_IntegrateAndCollide(benchmark::State& state)
{
    if (!LoadGame(state))
        return;
    PhysicsComponent* body = GetComponent<PhysicsComponent>(FindEntity("PlayerCharacter"));
    int wallBoxes = 0;
    for (const TilemapColliderComponent* map : TilemapColliderList())
        wallBoxes += static_cast<int>(map->tiles.size());
    Frame().deltaTime = 1.0 / 60.0;
    for (auto _ : state) {
        body->velocity = {5.0f, 0.0f};
        IntegrateVelocities();
        UpdateCollisions();
    }
    Frame().deltaTime = 0.0;
    state.counters["wallBoxes"] = wallBoxes;
    ClearScene();
}

// A one-second stall: the integration splits it into quarter-tile steps.
void BM_IntegrateAndCollideOneSecondFrame(benchmark::State& state)
{
    if (!LoadGame(state))
        return;
    Entity* player = FindEntity("PlayerCharacter");
    PhysicsComponent* body = GetComponent<PhysicsComponent>(player);
    const glm::vec3 start = player->transform.WorldPosition();
    Frame().deltaTime = 1.0;
    for (auto _ : state) {
        player->transform.SetWorldPosition(start);
        body->velocity = {5.0f, 0.0f};
        IntegrateVelocities();
        UpdateCollisions();
    }
    Frame().deltaTime = 0.0;
    ClearScene();
}

} // namespace

BENCHMARK(BM_FloorFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GameWindowWithTileMaps)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GameWindowWithoutTileMaps)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_IntegrateAndCollide)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_IntegrateAndCollideOneSecondFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

int main(int argc, char** argv) { return RunFloorBenchmarks(argc, argv, width, height, floorFrame); }
