#version 430 core
// The texture on unit 0, as it is.
layout(binding = 0) uniform sampler2D image;

in vec2 vUv;
out vec4 fragColour;

void main()
{
    fragColour = texture(image, vUv);
}
