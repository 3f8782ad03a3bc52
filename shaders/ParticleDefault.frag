#version 430 core
// Particles: a soft round wisp in the square of each instance. Its strength
// falls off smoothly from the centre to nothing at the edge of the inscribed
// circle; the core is ghost white and the fringe turns cyan. The particle's
// colour scales both the light it adds and its coverage.
in vec2 vUv;
in vec4 vColor;

layout(location = 0) out vec4 FragColor;

const vec3 kGhostWhite = vec3(0.92, 1.0, 1.0);
const vec3 kCyanRim = vec3(0.35, 0.85, 1.0);

void main()
{
    // 0 at the centre, 1 on the inscribed circle.
    float d = length(vUv - vec2(0.5)) * 2.0;
    if (d >= 1.0)
        discard;
    float falloff = 1.0 - d * d;
    falloff *= falloff * falloff;
    vec3 hue = mix(kCyanRim, kGhostWhite, falloff);
    FragColor = vec4(hue * vColor.rgb * falloff, vColor.a * falloff);
}
