#version 430 core
// Wireframe overlay: any mesh through the transform block, nothing else.
layout(location = 0) in vec3 aPosition;

layout(std140, binding = 1) uniform TransformBlock {
    mat4 model;
    mat4 view;
    mat4 projection;
    mat4 mvp;
};

void main()
{
    gl_Position = mvp * vec4(aPosition, 1.0);
}
