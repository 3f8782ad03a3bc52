// One particle as the CPU keeps it and as the particle block (uniform binding 7)
// holds it, one element per instance: the layout is std140, so the struct is
// copied to the GPU as it stands.
#pragma once
#include <cstddef>

#include <glm/glm.hpp>

struct ParticleData {
    float life = 0.0f;
    float padding = 0.0f;
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 velocity{0.0f, 0.0f};
    glm::vec2 size{1.0f, 1.0f};
    glm::vec4 color{0.4f, 0.4f, 0.4f, 0.4f};
    glm::mat4 model{1.0f}; // the instance's quad placement, column-major
};

// The std140 offsets the particle shaders read.
static_assert(offsetof(ParticleData, life) == 0);
static_assert(offsetof(ParticleData, position) == 8);
static_assert(offsetof(ParticleData, velocity) == 16);
static_assert(offsetof(ParticleData, size) == 24);
static_assert(offsetof(ParticleData, color) == 32);
static_assert(offsetof(ParticleData, model) == 48);
static_assert(sizeof(ParticleData) == 112);

// The particle block holds this many particles (22400 bytes); the shaders
// declare an array of the same length.
inline constexpr int kParticleBlockCapacity = 200;
inline constexpr int kParticleBlockBytes = kParticleBlockCapacity * static_cast<int>(sizeof(ParticleData));
inline constexpr unsigned kParticleBlockBinding = 7;
