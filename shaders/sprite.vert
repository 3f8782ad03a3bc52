#version 430 core
// Sprites: the shared unit quad placed by the transform block, its uv range
// 0..1 mapped onto the texture rectangle UvMin..UvMax.
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;

layout(std140, binding = 1) uniform TransformBlock {
    mat4 model;
    mat4 view;
    mat4 projection;
    mat4 mvp;
};

uniform vec2 UvMin;
uniform vec2 UvMax;

out vec2 vUv;

void main()
{
    vUv = mix(UvMin, UvMax, aUv);
    gl_Position = mvp * vec4(aPosition, 1.0);
}
