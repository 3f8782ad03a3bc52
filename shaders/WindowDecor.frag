#version 430 core
// The frame picture as drawn; its clear centre lets the window image show.
in vec2 vUv;

layout(binding = 0) uniform sampler2D Decoration;

layout(location = 0) out vec4 FragColor;

void main()
{
    FragColor = texture(Decoration, vUv);
}
