#version 430 core
// Tile maps: the texel tinted by Color and faded by Alpha. Clear texels are
// dropped so they never write depth.
in vec2 vUv;

layout(binding = 0) uniform sampler2D Texture;
uniform vec3 Color;
uniform float Alpha;

layout(location = 0) out vec4 FragColor;

void main()
{
    vec4 texel = texture(Texture, vUv);
    if (texel.a < 0.5)
        discard;
    FragColor = vec4(texel.rgb * Color, texel.a * Alpha);
}
