#version 430 core
// One instance per UTF-16 code unit of a text. Instance i's quad is centred on
// its record's offset (font pixels) and scaled to world units by FontScale;
// spaces, controls and codes without a glyph collapse to nothing.
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;

layout(std140, binding = 1) uniform TransformBlock {
    mat4 model;
    mat4 view;
    mat4 projection;
    mat4 mvp;
};

struct CharRecord {
    vec2 offset;
    vec2 size;
    vec4 colors[4];
    float unused;
    float extra;
    vec2 tail;
};
layout(std140, binding = 6) uniform TextBlock {
    uint count;
    ivec4 codes[125];
    CharRecord records[500];
};

uniform vec2 FontScale;
uniform int ColumnCount;
uniform int TexSize;
uniform float DepthFakeFactor;

out vec2 vCellTexel;          // texel inside the glyph's cell, 0..cell size
flat out ivec2 vCellCorner;   // the cell's first texel in the atlas
flat out int vCellSize;
out vec4 vColor;
flat out float vExtra;

void main()
{
    int i = gl_InstanceID;
    int code = i < 500 ? codes[i / 4][i % 4] : 0;
    if (code <= 32 || code > 300) {
        // Outside the clip volume: the quad draws nothing.
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
    int cellSize = TexSize / ColumnCount;
    int cell = code - 33;
    vCellCorner = ivec2(cell % ColumnCount, cell / ColumnCount) * cellSize;
    vCellSize = cellSize;
    // The atlas keeps a glyph's top row at the cell's lowest texel row.
    vCellTexel = vec2(aUv.x, 1.0 - aUv.y) * float(cellSize);
    // Corner colours in the quad's vertex order: bottom-left, bottom-right,
    // top-left, top-right.
    vColor = records[i].colors[gl_VertexID & 3];
    vExtra = records[i].extra;

    vec2 local = (records[i].offset + aPosition.xy * records[i].size) * FontScale;
    gl_Position = mvp * vec4(local, DepthFakeFactor * float(i), 1.0);
}
