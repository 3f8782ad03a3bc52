// Engine CPU time of one frame with the shipped ghosts, everything but GL:
// physics, the collision and cursor passes, the update walk (ghosts and their
// hazes, the detector, the controller, managers) and the window actions, in
// module 3 with all its ghosts; once with the hunter at his spawn point (the
// followers out of sight) and once with every ghost of the module chasing
// him from a few units away (they hit him and vanish one by one, so each
// repetition places them again).
//   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bench/ghost_bench
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "app/Application.h"
#include "base/FrameState.h"
#include "ecs/EntitySearch.h"
#include "ecs/SceneLoader.h"
#include "game/CharacterControllerComponent.h"
#include "game/GhostComponent.h"
#include "game/ModuleManagerComponent.h"
#include "menus/MenuActions.h"
#include "physics/Collisions.h"
#include "physics/CursorEvents.h"
#include "physics/PhysicsIntegration.h"
#include "render/TextureResource.h"
#include "resources/ResourceCache.h"
#include "windows/Action.h"

namespace {

void EngineStep()
{
    Frame().deltaTime = 1.0 / 60.0;
    IntegrateVelocities();
    UpdateCollisions();
    UpdateCursorOverExit();
    UpdateCursorEnter();
    UpdateRootEntities();
    UpdateActions();
}

bool EnterModule3()
{
    ClearScene();
    std::string error;
    if (!LoadSceneFile(kSceneFile, error))
        return false;
    SetNearestFilterOnCachedTextures();
    OpenMainMenu();
    StartGame();
    EnterModule(3);
    for (int i = 0; i < 10; ++i)
        EngineStep();
    return true;
}

void BM_Module3EngineFrame(benchmark::State& state)
{
    if (!EnterModule3()) {
        state.SkipWithError("the shipped scene did not load");
        return;
    }
    for (auto _ : state)
        EngineStep();
    state.counters["ghosts"] = static_cast<double>(FindAllEntitiesWith<GhostComponent>().size());
    ClearScene();
}

void BM_Module3EngineFrameAllChasing(benchmark::State& state)
{
    if (!EnterModule3()) {
        state.SkipWithError("the shipped scene did not load");
        return;
    }
    Entity* module = FindEntity("Module3");
    std::vector<Entity*> ghosts;
    CollectEntitiesWithIn<GhostComponent>(module, ghosts);
    Entity* hunter = FindEntity("PlayerCharacter");
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0) {
            state.PauseTiming();
            // Back in reach: four units from the hunter, active again.
            const glm::vec3 at = hunter->transform.WorldPosition();
            for (size_t i = 0; i < ghosts.size(); ++i) {
                ghosts[i]->SetActive(true);
                ghosts[i]->transform.SetWorldPosition(at + glm::vec3(4.0f, -0.5f * static_cast<float>(i), 0.0f));
            }
            state.ResumeTiming();
        }
        EngineStep();
    }
    state.counters["ghosts"] = static_cast<double>(ghosts.size());
    ClearScene();
}

} // namespace

BENCHMARK(BM_Module3EngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Module3EngineFrameAllChasing)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    EnterBuildFolder(argv[0]);
    if (!StartBenchGame(1920, 1080)) {
        std::fprintf(stderr, "no display for the benchmark\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
