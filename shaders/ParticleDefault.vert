#version 430 core
// Particles: one instance of the shared unit quad per particle, placed by the
// particle's own model matrix and then by the transform block (the emitter's
// entity and the camera).
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;

layout(std140, binding = 1) uniform TransformBlock {
    mat4 model;
    mat4 view;
    mat4 projection;
    mat4 mvp;
};

struct ParticleData {
    float life;
    vec2 position;
    vec2 velocity;
    vec2 size;
    vec4 color;
    mat4 model;
};

layout(std140, binding = 7) uniform ParticleBlock {
    ParticleData particles[200];
};

out vec2 vUv;
out vec4 vColor;

void main()
{
    ParticleData particle = particles[gl_InstanceID];
    vUv = aUv;
    vColor = particle.color;
    gl_Position = mvp * particle.model * vec4(aPosition, 1.0);
}
