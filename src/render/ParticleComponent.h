// A small set of particles kept on the CPU and drawn as instances of the shared
// quad, one draw call for the whole set. What the particles do and how they are
// placed comes from two callbacks, so the component is only their container
// and renderer. Added from code only (no scene name).
#pragma once
#include <functional>
#include <vector>

#include "ecs/Component.h"
#include "render/Material.h"
#include "render/ParticleData.h"
#include "render/UniformBuffer.h"

class ParticleComponent : public Component {
public:
    using Callback = std::function<void(ParticleComponent& component, std::vector<ParticleData>& particles)>;

    // Made with 1 byte; Start gives it room for the whole particle block.
    UniformBuffer particleBuffer;
    Callback onUpdate; // run by Update; nothing happens while empty
    Callback onDraw;   // run by Draw; nothing happens while empty
    std::vector<ParticleData> particles;
    // "ParticleDefault.vert" / "ParticleDefault.frag".
    Material material;
    // Set by the owner's logic, read by the callbacks.
    bool frozen = false;
    // How far from the entity's origin (its model space) a particle can be
    // drawn, its size included; zero: anywhere.
    float drawnReach = 0.0f;
    // Its material's changes mark its entity's drawing.
    void OnAdd() override { material.owner.entity = entity; }
    bool DrawnArea(glm::vec2& min, glm::vec2& max) const override;
    bool enlarged = false;
    bool visible = false;

    ParticleComponent();

    // Sizes the buffer for kParticleBlockCapacity particles and zeroes it.
    void Start() override;
    void Update() override;
    // The pass's camera is not used: the particles follow their entity.
    void Draw(CameraComponent* camera) override;

    // The particles into the particle block (binding 7) and one instanced draw
    // of the shared quad with the current transform block. Only the first
    // kParticleBlockCapacity particles fit; more are left out with one warning
    // for the life of the component.
    void DrawParticles();
    // How many particles DrawParticles draws.
    int DrawableCount() const;

private:
    bool warnedOverCapacity = false;
};
