#version 430 core
// Shattered glass: Voronoi shards around the impact point "Center", each
// shifting the picture a little, with crack lines between them that catch the
// light on one side and throw a shadow on the other. More hits mean more
// shards (CrackPoints) spread further out (MinEffectRange falling to 0).
in vec2 vUv;

layout(binding = 0) uniform sampler2D Source;

uniform float CrackStrength;   // how far a shard shifts the picture (screen fraction)
uniform int CrackPoints;       // shards in use
uniform float Distribution;    // half-width of a crack line (screen heights)
uniform vec2 Center;           // impact, normalised device coordinates
uniform vec2 CRACKPOINTS[100]; // random, in [0, 1)
uniform int MinEffectRange;    // 4 untouched .. 0 the whole screen

layout(location = 0) out vec4 FragColor;

const float kPi = 3.14159265;

float Hash(float n) { return fract(sin(n * 91.3458) * 47453.5453); }

vec2 Site(int i, vec2 centre, float reach)
{
    if (i == 0)
        return centre; // the impact's own small shard
    vec2 u = CRACKPOINTS[i];
    float angle = 2.0 * kPi * u.x;
    // Dense near the impact, sparse towards the edge of the damage.
    float radius = reach * pow(u.y, 1.7);
    return centre + radius * vec2(cos(angle), sin(angle));
}

void main()
{
    ivec2 size = textureSize(Source, 0);
    float aspect = float(size.x) / float(size.y);
    vec2 scale = vec2(aspect, 1.0);
    vec2 p = (vUv * 2.0 - 1.0) * scale;
    vec2 c = Center * scale;

    float damage = clamp(4.0 - float(MinEffectRange), 1.0, 5.0);
    float reach = 0.35 + 0.55 * pow(damage, 1.35);
    int count = clamp(CrackPoints, 2, 100);

    // Nearest shard.
    int nearest = 0;
    vec2 s1 = Site(0, c, reach);
    float best = distance(p, s1);
    for (int i = 1; i < count; ++i) {
        vec2 s = Site(i, c, reach);
        float dist = distance(p, s);
        if (dist < best) {
            best = dist;
            nearest = i;
            s1 = s;
        }
    }
    // Distance to the nearest border of that shard, and which way it faces.
    float edge = 1e9;
    vec2 normal = vec2(0.0, 1.0);
    for (int i = 0; i < count; ++i) {
        if (i == nearest)
            continue;
        vec2 s = Site(i, c, reach);
        vec2 towards = s - s1;
        float len = length(towards);
        if (len < 1e-6)
            continue;
        towards /= len;
        float dist = dot(0.5 * (s1 + s) - p, towards);
        if (dist < edge) {
            edge = dist;
            normal = towards;
        }
    }

    float fromImpact = distance(p, c);
    float fade = 1.0 - smoothstep(reach * 0.7, reach * 1.08, fromImpact);
    float halfWidth = 2.0 * Distribution * mix(1.7, 0.7, clamp(fromImpact / reach, 0.0, 1.0));
    halfWidth = max(halfWidth, 0.9 / float(size.y)); // never thinner than about a pixel

    // Each shard sits a little askew: the picture behind it slides.
    float h = Hash(float(nearest) + 1.0);
    float tilt = 2.0 * kPi * Hash(float(nearest) + 17.0);
    vec2 shift = vec2(cos(tilt), sin(tilt)) * CrackStrength * 2.0 * (0.4 + h) * fade;
    vec2 uv = (p + shift) / scale * 0.5 + 0.5;
    ivec2 texel = clamp(ivec2(uv * vec2(size)), ivec2(0), size - 1);
    vec4 picture = texelFetch(Source, texel, 0);
    vec3 colour = picture.rgb * (1.0 + (h - 0.5) * 0.22 * fade);

    // Crack line: bright where its face turns to the light, dark otherwise,
    // with a soft shadow beside it.
    vec2 light = normalize(vec2(-0.55, 0.85));
    float facing = dot(normal, light);
    float s = edge / halfWidth;
    float core = 1.0 - smoothstep(0.35, 1.0, s);
    float shadow = smoothstep(0.9, 1.4, s) * (1.0 - smoothstep(1.4, 3.2, s));
    float shine = 0.35 + 0.65 * max(facing, 0.0);
    vec3 lineColour = mix(vec3(0.05, 0.07, 0.09), vec3(0.95, 0.98, 1.0), shine);
    colour *= 1.0 - 0.4 * shadow * fade;
    colour = mix(colour, lineColour, core * fade);
    // A sharp glint down the middle of the edges that face the light.
    float glint = (1.0 - smoothstep(0.0, 0.45, s)) * pow(max(facing, 0.0), 3.0);
    colour += vec3(0.6, 0.65, 0.7) * glint * fade;
    // A frosted bloom where the glass was struck.
    float frost = exp(-fromImpact * 9.0) * 0.5;
    colour = mix(colour, vec3(0.9, 0.95, 1.0), frost);

    FragColor = vec4(clamp(colour, 0.0, 1.0), picture.a);
}
