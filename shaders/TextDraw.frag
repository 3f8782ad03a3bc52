#version 430 core
// Distance-field text. The atlas holds the signed distance to the outline
// divided by the spread (negative inside). Each pixel averages four samples
// spread over its footprint, each shaded by how far the outline lies in
// screen pixels, so strokes stay crisp when magnified and keep their weight
// when strongly minified.
in vec2 vCellTexel;
flat in ivec2 vCellCorner;
flat in int vCellSize;
in vec4 vColor;
flat in float vExtra;

layout(binding = 0) uniform sampler2D atlas;

layout(location = 0) out vec4 FragColor;

// Font pixels per atlas texel and per unit of stored distance (the atlas
// builder's FontRatioToSDF and spread).
const float kFontPixelsPerTexel = 1.3;
const float kSpread = 16.0;

// Bilinear read that never leaves the glyph's cell.
float DistanceAt(vec2 t)
{
    vec2 p = clamp(t, vec2(0.5), vec2(float(vCellSize) - 0.5)) - 0.5;
    ivec2 i = ivec2(floor(p));
    vec2 f = p - vec2(i);
    ivec2 hi = min(i + 1, ivec2(vCellSize - 1));
    float a = texelFetch(atlas, vCellCorner + i, 0).r;
    float b = texelFetch(atlas, vCellCorner + ivec2(hi.x, i.y), 0).r;
    float c = texelFetch(atlas, vCellCorner + ivec2(i.x, hi.y), 0).r;
    float d = texelFetch(atlas, vCellCorner + hi, 0).r;
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y) * kSpread;
}

void main()
{
    vec2 dx = dFdx(vCellTexel), dy = dFdy(vCellTexel);
    // Font pixels covered by one screen pixel; each sample stands for half of it.
    float pixel = max(0.5 * (length(dx) + length(dy)) * kFontPixelsPerTexel, 1e-3);
    float ramp = 0.5 * pixel;
    const vec2 offsets[4] = vec2[4](vec2(-0.125, -0.375), vec2(0.375, -0.125), vec2(0.125, 0.375),
                                    vec2(-0.375, 0.125));
    float coverage = 0.0;
    for (int s = 0; s < 4; ++s) {
        vec2 t = vCellTexel + offsets[s].x * dx + offsets[s].y * dy;
        float distance = DistanceAt(t) - vExtra;
        coverage += clamp(0.5 - distance / ramp, 0.0, 1.0);
    }
    float alpha = vColor.a * coverage * 0.25;
    // Empty parts of the quad must not write depth.
    if (alpha < 1.0 / 255.0)
        discard;
    FragColor = vec4(vColor.rgb, alpha);
}
