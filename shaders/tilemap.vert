#version 430 core
// Tile maps: one instance of the unit quad per tile, rotated by the tile's
// rotation, placed at its position in the entity's model space and mapped onto
// its texture rectangle.
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;

layout(std140, binding = 1) uniform TransformBlock {
    mat4 model;
    mat4 view;
    mat4 projection;
    mat4 mvp;
};

struct Tile {
    vec4 position;
    vec2 uvMin;
    vec2 uvMax;
    float rotation;
};

layout(std140, binding = 2) uniform TileBlock {
    Tile tiles[1024];
};

out vec2 vUv;

void main()
{
    Tile tile = tiles[gl_InstanceID];
    float c = cos(tile.rotation);
    float s = sin(tile.rotation);
    vec2 corner = vec2(c * aPosition.x - s * aPosition.y, s * aPosition.x + c * aPosition.y);
    vUv = mix(tile.uvMin, tile.uvMax, aUv);
    gl_Position = mvp * vec4(corner + tile.position.xy, tile.position.z, 1.0);
}
