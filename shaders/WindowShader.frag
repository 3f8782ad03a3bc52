#version 430 core
// Mode 0 shows the window opaque: what the camera left empty is the window's
// dark background, not the desktop behind it. Other modes keep the image's alpha.
in vec2 vUv;

layout(binding = 0) uniform sampler2D WindowImage;
uniform int TransparencyMode;

layout(location = 0) out vec4 FragColor;

void main()
{
    vec4 texel = texture(WindowImage, vUv);
    FragColor = TransparencyMode == 0 ? vec4(texel.rgb, 1.0) : texel;
}
