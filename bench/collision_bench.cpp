// The per-frame collider passes over scenes of n box colliders: the collision
// pass on its grid (each box against the boxes around it: about linear in n),
// the same pass testing every pair (every body against every solid box, every
// box against every trigger: quadratic in n, the reference the grid matches)
// and the two cursor passes (linear). One in eight colliders
// carries a body and one in eight is a trigger; the boxes lie on a grid, each
// touching its neighbours, so every body has contacts to resolve.
// Run: build/bench/collision_bench 2>/dev/null
#include <benchmark/benchmark.h>

#include <string>

#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "physics/Collider.h"
#include "physics/Collisions.h"
#include "physics/CursorEvents.h"
#include "physics/SquareColliderComponent.h"

namespace {

class BenchBody : public Component, public IPhysicsBody {
public:
    bool IsKinematic() const override { return false; }
};

void BuildGrid(int n)
{
    ClearScene();
    for (int i = 0; i < n; ++i) {
        Entity* entity = CreateEntity("Box " + std::to_string(i));
        entity->transform.position = {static_cast<float>(i % 32) * 1.0f, static_cast<float>(i / 32) * 1.0f, 0.0f};
        entity->transform.RecalculateTransform();
        SquareColliderComponent* box = AddComponent<SquareColliderComponent>(entity);
        if (i % 8 == 3)
            AddComponent<BenchBody>(entity);
        if (i % 8 == 6)
            box->isTrigger = true;
    }
}

void BM_UpdateCollisions(benchmark::State& state)
{
    BuildGrid(static_cast<int>(state.range(0)));
    for (auto _ : state)
        UpdateCollisions();
    state.SetComplexityN(state.range(0));
    ClearScene();
}
BENCHMARK(BM_UpdateCollisions)->RangeMultiplier(4)->Range(64, 4096)->Complexity()->Unit(benchmark::kMicrosecond);

void BM_UpdateCollisionsPairLoop(benchmark::State& state)
{
    BuildGrid(static_cast<int>(state.range(0)));
    SetCollisionBroadphase(false);
    for (auto _ : state)
        UpdateCollisions();
    SetCollisionBroadphase(true);
    state.SetComplexityN(state.range(0));
    ClearScene();
}
BENCHMARK(BM_UpdateCollisionsPairLoop)
    ->RangeMultiplier(4)
    ->Range(64, 1024)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

// No game window and the cursor far from every box: the cost of testing, not of logging.
void BM_CursorPasses(benchmark::State& state)
{
    BuildGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        UpdateCursorOverExit();
        UpdateCursorEnter();
    }
    state.SetComplexityN(state.range(0));
    ClearScene();
}
BENCHMARK(BM_CursorPasses)->RangeMultiplier(4)->Range(64, 1024)->Complexity()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
