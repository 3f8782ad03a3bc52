#version 430 core
// The EMP shock wave. Its front rushes out from u_Epicenter across the whole
// screen; in a band behind the front the picture is pushed out and pulled
// back like a lens, the colour channels are bent by slightly different
// amounts and the front itself catches a cold light. Everywhere else, and at
// rest, each pixel is copied exactly.
in vec2 vUv;

layout(binding = 0) uniform sampler2D Source;

uniform float Progress;        // -0.481 at rest, about 1.1 when a wave ends
uniform vec2 u_Epicenter;      // normalised device coordinates of the main window
uniform float ComponentShift;  // colour split, relative to the bend
uniform float FalloffContrast; // how quickly the bend dies off behind the front
uniform float FalloffStrength; // how quickly the wave weakens as it spreads
uniform int ReduceFlashing;    // 1: the same bend, without the split and the lights

layout(location = 0) out vec4 FragColor;

// At or below kRest the wave rests, at or above kEnd it has passed: both
// copy the picture unchanged (the game then skips this pass altogether).
const float kRest = -0.4809;
const float kEnd = 1.0999;
const float kPi = 3.14159265;

// Colour 0 is sampled nearest; the bend wants smooth sampling.
vec4 Bilinear(vec2 pixel, ivec2 size)
{
    vec2 base = floor(pixel - 0.5);
    vec2 f = pixel - 0.5 - base;
    ivec2 lo = clamp(ivec2(base), ivec2(0), size - 1);
    ivec2 hi = clamp(ivec2(base) + 1, ivec2(0), size - 1);
    vec4 a = texelFetch(Source, ivec2(lo.x, lo.y), 0);
    vec4 b = texelFetch(Source, ivec2(hi.x, lo.y), 0);
    vec4 c = texelFetch(Source, ivec2(lo.x, hi.y), 0);
    vec4 d = texelFetch(Source, ivec2(hi.x, hi.y), 0);
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

void main()
{
    ivec2 size = textureSize(Source, 0);
    ivec2 here = ivec2(gl_FragCoord.xy);
    if (Progress <= kRest || Progress >= kEnd) {
        FragColor = texelFetch(Source, here, 0);
        return;
    }
    float t = clamp((Progress - kRest) / (kEnd - kRest), 0.0, 1.0);

    // Work in screen heights so the ring stays round on any aspect.
    float aspect = float(size.x) / float(size.y);
    vec2 scale = vec2(aspect, 1.0);
    vec2 p = (vUv * 2.0 - 1.0) * scale;
    vec2 e = u_Epicenter * scale;
    // From a corner the far corner is a full diagonal away.
    float reach = 2.0 * length(scale) + 0.3;
    float front = reach * (1.0 - (1.0 - t) * (1.0 - t));
    float width = 0.16 + 0.6 * t;
    float d = distance(p, e);
    float x = (front - d) / width; // 0 on the front, 1 at the back of the band
    float strength = (1.0 - t) * exp(-0.35 * FalloffStrength * t);

    if (x <= 0.0 || x >= 1.0 || strength <= 0.0) {
        FragColor = texelFetch(Source, here, 0);
        return;
    }

    vec2 outward = d > 1e-5 ? (p - e) / d : vec2(0.0);
    float bend = sin(2.0 * kPi * x) * pow(1.0 - x, FalloffContrast) * strength * 0.15;
    float split = ComponentShift * 4.0 * abs(bend) + ComponentShift * 0.04 * strength * (1.0 - x);

    vec2 toPixels = vec2(size) * 0.5 / scale;
    vec2 centre = (p - outward * bend + scale) * toPixels;
    vec2 step = ReduceFlashing != 0 ? vec2(0.0) : outward * split * toPixels;
    vec4 g = Bilinear(centre, size);
    float r = Bilinear(centre - step, size).r;
    float b = Bilinear(centre + step, size).b;
    vec3 colour = vec3(r, g.g, b);
    if (ReduceFlashing != 0) {
        // Only the bend: nothing on the front lights up.
        FragColor = vec4(colour, g.a);
        return;
    }

    // The front catches a cold light, brightest while the wave is young.
    float rim = smoothstep(0.0, 0.025, x) * (1.0 - smoothstep(0.025, 0.22, x));
    colour += vec3(0.55, 0.8, 1.0) * rim * strength * 0.6;
    // A cold haze trails the front.
    colour += vec3(0.2, 0.35, 0.6) * strength * 0.14 * (1.0 - x) * smoothstep(0.0, 0.05, x);
    // A faint glow fills the compressed part of the band.
    colour += vec3(0.25, 0.45, 0.7) * max(bend, 0.0) * 1.6;
    FragColor = vec4(min(colour, vec3(1.0)), g.a);
}
