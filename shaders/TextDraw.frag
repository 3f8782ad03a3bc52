#version 430 core
// Distance-field text. The atlas holds the signed distance to the outline
// divided by the spread (negative inside). Each pixel averages four samples
// spread over its footprint, each shaded by how far the outline lies in
// screen pixels, so strokes stay crisp when magnified and keep their weight
// when strongly minified.
flat in vec2 vWindowOrigin;
flat in mat2 vWindowToTexel;
flat in float vPixel;
flat in float vReach;         // see TextDraw.vert; negative: no shortcuts
flat in ivec2 vCellCorner;
flat in int vCellSize;
in vec4 vColor;
flat in float vExtra;

layout(binding = 0) uniform sampler2D atlas;

layout(location = 0) out vec4 FragColor;

// Font pixels per unit of stored distance (the atlas builder's spread).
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
    // The texel under this pixel's centre, from the window position alone,
    // so that it is the same whatever part of the cell the quad covers.
    vec2 dx = vWindowToTexel[0], dy = vWindowToTexel[1];
    vec2 cellTexel = vec2(0.0, float(vCellSize)) + vWindowToTexel * (gl_FragCoord.xy - vWindowOrigin);
    // vPixel: font pixels covered by one screen pixel; each sample stands for half of it.
    float ramp = 0.5 * vPixel;
    const vec2 offsets[4] = vec2[4](vec2(-0.125, -0.375), vec2(0.375, -0.125), vec2(0.125, 0.375),
                                    vec2(-0.375, 0.125));
    float coverage = 0.0;
    // Shortcuts with the same result: no sample can lie farther than vReach
    // (font pixels of stored distance) from the value at the centre, so a
    // pixel whose centre is far enough outside has no coverage at all, and
    // one far enough inside has it whole.
    bool sampled = true;
    if (vReach >= 0.0) {
        float centre = DistanceAt(cellTexel) - vExtra;
        if (centre - vReach >= 0.5 * ramp + 0.01)
            discard;
        if (centre + vReach <= -0.5 * ramp - 0.01) {
            coverage = 4.0;
            sampled = false;
        }
    }
    for (int s = 0; sampled && s < 4; ++s) {
        vec2 t = cellTexel + offsets[s].x * dx + offsets[s].y * dy;
        float distance = DistanceAt(t) - vExtra;
        coverage += clamp(0.5 - distance / ramp, 0.0, 1.0);
    }
    float alpha = vColor.a * coverage * 0.25;
    // Empty parts of the quad must not write depth.
    if (alpha < 1.0 / 255.0)
        discard;
    FragColor = vec4(vColor.rgb, alpha);
}
