#include "physics/PhysicsIntegration.h"

#include <algorithm>
#include <cmath>

#include "base/FrameState.h"
#include "ecs/Entity.h"
#include "physics/Collisions.h"
#include "physics/PhysicsComponent.h"

namespace {

// Bounds the work of one frame however absurd a velocity or a stall gets.
constexpr int kMaxSubsteps = 4096;

int SubstepsFor(float dt)
{
    float fastest = 0.0f;
    for (const PhysicsComponent* body : PhysicsList())
        if (body->enabled)
            fastest = std::max({fastest, std::abs(body->velocity.x), std::abs(body->velocity.y)});
    const float distance = fastest * dt;
    if (!(distance > kMaxPhysicsStep))
        return 1;
    return static_cast<int>(std::min(std::ceil(distance / kMaxPhysicsStep), float(kMaxSubsteps)));
}

void MoveBodies(float dt)
{
    // By index: a body is never added or removed here, but the list is shared.
    const std::vector<PhysicsComponent*>& bodies = PhysicsList();
    for (size_t i = 0; i < bodies.size(); ++i) {
        PhysicsComponent* body = bodies[i];
        if (!body->enabled || !body->entity || body->velocity == glm::vec2(0.0f))
            continue;
        Transform& transform = body->entity->transform;
        const glm::vec3 p = transform.WorldPosition();
        transform.SetWorldPosition({p.x + body->velocity.x * dt, p.y + body->velocity.y * dt, p.z});
    }
}

} // namespace

void IntegrateVelocities()
{
    const float dt = static_cast<float>(Frame().deltaTime);
    if (!(dt > 0.0f))
        return;
    const int steps = SubstepsFor(dt);
    const float step = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        // The frame's own collision pass resolves the last step.
        if (i > 0)
            ResolveTileMaps();
        MoveBodies(step);
    }
}
