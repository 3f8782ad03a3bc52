#version 430 core
// Shattered glass: Voronoi shards around the impact point "Center", each
// shifting the picture a little, with crack lines between them that catch the
// light on one side and throw a shadow on the other. More hits mean more
// shards (CrackPoints) spread further out (MinEffectRange falling to 0).
in vec2 vUv;

layout(binding = 0) uniform sampler2D Source;
// The shards that matter in each screen tile of TileSize pixels, entry k of
// tile t at texel (t.x, t.y + k * TileRows). Entry 0: how many there are;
// entry k: the index of the k-th one in Shards.
layout(binding = 4) uniform usampler2D TileShards;
// Shard i at texel (i, 0): its centre (screen heights) and how far it slides
// the picture behind it where the damage has not faded.
layout(binding = 5) uniform sampler2D Shards;

uniform float CrackStrength;   // how far a shard slides the picture (screen fraction)
uniform float Distribution;    // half-width of a crack line (screen heights)
uniform vec2 Center;           // impact, normalised device coordinates
uniform float Reach;           // how far from the impact the damage goes
uniform int TileSize;
uniform int TileRows;
uniform int ReduceFlashing;    // 1: the same lines, without the glints

layout(location = 0) out vec4 FragColor;

int ListEntry(ivec2 tile, int k) { return int(texelFetch(TileShards, tile + ivec2(0, k * TileRows), 0).r); }
vec4 Entry(ivec2 tile, int k) { return texelFetch(Shards, ivec2(ListEntry(tile, k), 0), 0); }

void main()
{
    ivec2 size = textureSize(Source, 0);
    float aspect = float(size.x) / float(size.y);
    vec2 scale = vec2(aspect, 1.0);
    vec2 p = (vUv * 2.0 - 1.0) * scale;
    vec2 c = Center * scale;
    float reach = Reach;
    float fromImpact = distance(p, c);
    // A frosted bloom where the glass was struck (less than half a level of
    // 255 beyond 0.62 screen heights).
    float frost = fromImpact < 0.62 ? exp(-fromImpact * 9.0) * 0.5 : 0.0;
    const vec3 frostColour = vec3(0.9, 0.95, 1.0);

    ivec2 tile = ivec2(gl_FragCoord.xy) / TileSize;
    int count = ListEntry(tile, 0);
    if (count == 0) {
        // Out of the crack's reach: the picture as it was.
        vec4 picture = texelFetch(Source, ivec2(gl_FragCoord.xy), 0);
        FragColor = vec4(clamp(mix(picture.rgb, frostColour, frost), 0.0, 1.0), picture.a);
        return;
    }

    // Nearest shard among those of this tile, and the distance to its
    // nearest border with the way that border faces. Shards not on the list
    // have no border near this tile; a tile inside one shard has no border.
    vec2 slide = Entry(tile, 1).zw;
    float edge = 1e9;
    vec2 normal = vec2(0.0, 1.0);
    if (count == 2) {
        // Most tiles on a crack line: one border, no loops.
        vec4 a = Entry(tile, 1);
        vec4 b = Entry(tile, 2);
        if (dot(p - b.xy, p - b.xy) < dot(p - a.xy, p - a.xy)) {
            vec4 t = a;
            a = b;
            b = t;
        }
        slide = a.zw;
        vec2 towards = b.xy - a.xy;
        float len = length(towards);
        if (len >= 1e-6) {
            normal = towards / len;
            edge = dot(0.5 * (a.xy + b.xy) - p, normal);
        }
    } else if (count > 2) {
        int nearest = 1;
        vec4 first = Entry(tile, 1);
        vec2 s1 = first.xy;
        slide = first.zw;
        float best = dot(p - s1, p - s1);
        for (int k = 2; k <= count; ++k) {
            vec4 e = Entry(tile, k);
            float dist = dot(p - e.xy, p - e.xy);
            if (dist < best) {
                best = dist;
                nearest = k;
                s1 = e.xy;
                slide = e.zw;
            }
        }
        for (int k = 1; k <= count; ++k) {
            if (k == nearest)
                continue;
            vec2 s = Entry(tile, k).xy;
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
    }

    // Each shard sits a little askew: the picture behind it slides, and it
    // catches the light a little differently (the further it slides, the
    // brighter).
    float fade = 1.0 - smoothstep(reach * 0.7, reach * 1.08, fromImpact);
    vec2 uv = (p + slide * fade) / scale * 0.5 + 0.5;
    ivec2 texel = clamp(ivec2(uv * vec2(size)), ivec2(0), size - 1);
    vec4 picture = texelFetch(Source, texel, 0);
    float h = CrackStrength > 0.0 ? length(slide) / (2.0 * CrackStrength) - 0.4 : 0.5;
    vec3 colour = picture.rgb * (1.0 + (h - 0.5) * 0.22 * fade);

    float halfWidth = 2.0 * Distribution * mix(1.7, 0.7, clamp(fromImpact / reach, 0.0, 1.0));
    halfWidth = max(halfWidth, 0.9 / float(size.y)); // never thinner than about a pixel
    float s = edge / halfWidth;
    if (s < 3.2) {
        // Crack line: bright where its face turns to the light, dark
        // otherwise, with a soft shadow beside it.
        vec2 light = normalize(vec2(-0.55, 0.85));
        float facing = dot(normal, light);
        float core = 1.0 - smoothstep(0.35, 1.0, s);
        float shadow = smoothstep(0.9, 1.4, s) * (1.0 - smoothstep(1.4, 3.2, s));
        float shine = 0.35 + 0.65 * max(facing, 0.0);
        vec3 lineColour = mix(vec3(0.05, 0.07, 0.09), vec3(0.95, 0.98, 1.0), shine);
        colour *= 1.0 - 0.4 * shadow * fade;
        colour = mix(colour, lineColour, core * fade);
        // A sharp glint down the middle of the edges that face the light.
        float glint = (1.0 - smoothstep(0.0, 0.45, s)) * pow(max(facing, 0.0), 3.0);
        if (ReduceFlashing == 0)
            colour += vec3(0.6, 0.65, 0.7) * glint * fade;
    }
    colour = mix(colour, frostColour, frost);

    FragColor = vec4(clamp(colour, 0.0, 1.0), picture.a);
}
