#version 430 core
// Sprites: the texel tinted by Color, its alpha scaled by Alpha. Texels whose
// own alpha is under AlphaClipValue (the empty parts of pixel art) are dropped
// so they never write depth; Alpha fades the rest without clipping it.
in vec2 vUv;

layout(binding = 0) uniform sampler2D Texture;
uniform vec3 Color;
uniform float Alpha;
uniform float AlphaClipValue;

layout(location = 0) out vec4 FragColor;

void main()
{
    vec4 texel = texture(Texture, vUv);
    if (texel.a < AlphaClipValue)
        discard;
    FragColor = vec4(texel.rgb * Color, texel.a * Alpha);
}
