#version 430 core
// The button picture of its current state (normal, over or click) on unit 0.
in vec2 vUv;

layout(binding = 0) uniform sampler2D Picture;

layout(location = 0) out vec4 FragColor;

void main()
{
    FragColor = texture(Picture, vUv);
}
