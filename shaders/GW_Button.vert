#version 430 core
// Title-bar buttons: the shared unit quad placed straight into the main
// window's clip space by the button's model matrix. The view and projection
// of the block still belong to the window drawn last, so they are not used.
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;

layout(std140, binding = 1) uniform TransformBlock {
    mat4 model;
    mat4 view;
    mat4 projection;
    mat4 mvp;
};

out vec2 vUv;

void main()
{
    vUv = aUv;
    gl_Position = model * vec4(aPosition, 1.0);
}
