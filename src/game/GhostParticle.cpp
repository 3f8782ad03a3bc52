#include "game/GhostParticle.h"

#include <cmath>
#include <cstdlib>

#include "base/FrameState.h"
#include "ecs/Entity.h"
#include "render/TransformBlock.h"

namespace {

// A random unit direction from the C runtime's rand(), so a test can repeat a
// run with srand. Scaled by RAND_MAX: rand() reaches far past 32767 here.
glm::vec2 RandomDirection()
{
    const float angle = static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) * 6.2831855f;
    return {std::cos(angle), std::sin(angle)};
}

} // namespace

GhostParticle* AddGhostParticle(Entity* entity)
{
    // AddComponent has run Start, which sizes and clears the particle block.
    GhostParticle* added = AddComponent<GhostParticle>(entity);
    if (!added)
        return nullptr;
    added->onUpdate = GhostParticleUpdate;
    added->onDraw = GhostParticleDraw;
    added->particles.resize(kGhostParticleCount);
    // The haze at its widest, with a whole wisp past its edge.
    added->drawnReach = kGhostHazeEnlargedRadius + kGhostWispEnlargedSize;
    return added;
}

GhostParticle* GetGhostParticle(const Entity* entity) { return entity ? GetComponent<GhostParticle>(entity) : nullptr; }

void GhostParticleUpdate(ParticleComponent& component, std::vector<ParticleData>& particles)
{
    const float radius = component.enlarged ? kGhostHazeEnlargedRadius : kGhostHazeRadius;
    const float step = component.frozen ? 0.0f : 1.0f;
    const float dt = static_cast<float>(Frame().deltaTime);
    for (ParticleData& p : particles) {
        p.position.y += p.velocity.y * dt * step;
        p.position.x += p.velocity.x * dt * step;
        p.life -= kGhostWispLifeStep;
        const float distance = glm::length(p.position);
        if (distance > radius) {
            p.position = p.position / distance * radius;
            p.velocity = RandomDirection();
        }
        if (p.life <= 0.0f) {
            p.velocity = RandomDirection();
            p.life = kGhostWispLife;
        }
    }
}

void GhostParticleDraw(ParticleComponent& component, std::vector<ParticleData>& particles)
{
    if (!component.visible)
        return;
    const float size = component.enlarged ? kGhostWispEnlargedSize : kGhostWispSize;
    for (ParticleData& p : particles) {
        p.color = glm::vec4(0.4f, 0.4f, 0.4f, 0.4f);
        p.model = glm::mat4(1.0f);
        p.model[0][0] = size;
        p.model[1][1] = size;
        p.model[3] = glm::vec4(p.position.x, p.position.y, 0.0f, 1.0f);
    }
    Transforms().model = component.entity ? component.entity->transform.model : glm::mat4(1.0f);
    UploadTransforms();
    component.DrawParticles();
}
