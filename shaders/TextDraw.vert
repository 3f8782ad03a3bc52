#version 430 core
// One instance per UTF-16 code unit of a text. Instance i's quad is centred on
// its record's offset (font pixels) and scaled to world units by FontScale;
// spaces, controls and codes without a glyph collapse to nothing.
//
// The fragment program finds its texel in the glyph's cell from its window
// position, not from an interpolated value, so a pixel's value does not
// depend on the quad drawn around it. With Shortcuts set the quad covers
// only the part of the cell that can show anything: the glyph's bitmap grown
// by a margin, which saves most fragments and texture reads and draws the
// same bytes as the whole cell.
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

// Bitmap width and rows (font pixels) of character code c at entry c - 32.
layout(std140, binding = 8) uniform GlyphBoxes {
    ivec4 glyphBoxes[269];
};

uniform vec2 FontScale;
uniform int ColumnCount;
uniform int TexSize;
uniform float DepthFakeFactor;
uniform int Shortcuts;
// The largest change of the stored distance between two neighbouring texels
// of a cell, in font pixels.
uniform float MaxTexelStep;
uniform vec4 Viewport;        // x, y, width, height in pixels

flat out vec2 vWindowOrigin;  // window position of the cell's texel (0, cell size)
flat out mat2 vWindowToTexel; // texels per window pixel along x and along y
flat out float vPixel;        // font pixels one window pixel covers
flat out float vReach;        // how far a sample's distance can be from the centre's
flat out ivec2 vCellCorner;   // the cell's first texel in the atlas
flat out int vCellSize;
out vec4 vColor;
flat out float vExtra;

// Font pixels per atlas texel and per unit of stored distance, as in TextDraw.frag.
const float kFontPixelsPerTexel = 1.3;
const float kSpread = 16.0;

vec2 ToWindow(int i, vec2 uv, float z)
{
    vec2 local = (records[i].offset + (uv - 0.5) * records[i].size) * FontScale;
    vec4 clip = mvp * vec4(local, z, 1.0);
    return (clip.xy / clip.w * 0.5 + 0.5) * Viewport.zw + Viewport.xy;
}

// Half the side of the part of the cell to draw, in texels. Outside the
// bitmap's box by D font pixels, the stored distance is at least D - 1.5
// (pixel centres, interpolation, rounding) up to the spread; the fragment
// program's bilinear reads lose 1.84 more, its samples lie within 0.75 pixel
// and shade only nearer than a quarter pixel plus extra. So beyond
// extra + pixel + 3.4 nothing shows, unless the saturated far field itself
// shades (a huge extra or a tiny text): then the whole cell is drawn. Corners
// of different colours shade the quad's two triangles each in its own way,
// which only the whole quad keeps.
vec2 DrawnHalfSize(int i, int code, float pixel, float halfCell)
{
    vec4 c = records[i].colors[0];
    bool oneColour = all(equal(records[i].colors[1], c)) && all(equal(records[i].colors[2], c))
                     && all(equal(records[i].colors[3], c));
    float extra = records[i].extra;
    if (Shortcuts == 0 || !oneColour || !(extra + 0.25 * pixel < kSpread - 1.0))
        return vec2(halfCell);
    float margin = max(extra, 0.0) + 1.25 * pixel + 4.0;
    vec2 box = vec2(glyphBoxes[code - 32].xy);
    return min(vec2(halfCell), (box * 0.5 + margin) / kFontPixelsPerTexel);
}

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
    vExtra = records[i].extra;
    float z = DepthFakeFactor * float(i);

    // The atlas keeps a glyph's top row at the cell's lowest texel row: the
    // quad's bottom-left corner is texel (0, cell size).
    vec2 corner = ToWindow(i, vec2(0.0), z);
    mat2 uvToWindow = mat2(ToWindow(i, vec2(1.0, 0.0), z) - corner, ToWindow(i, vec2(0.0, 1.0), z) - corner);
    vWindowOrigin = corner;
    vWindowToTexel = mat2(float(cellSize), 0.0, 0.0, -float(cellSize)) * inverse(uvToWindow);
    float pixel = max(0.5 * (length(vWindowToTexel[0]) + length(vWindowToTexel[1])) * kFontPixelsPerTexel, 1e-3);
    vPixel = pixel;
    // The fragment program's samples lie within 0.375 of a window pixel along
    // x and y; bilinear reads change by at most MaxTexelStep per texel along
    // each axis.
    vec2 spanned = abs(vWindowToTexel[0]) + abs(vWindowToTexel[1]);
    vReach = Shortcuts != 0 ? 0.375 * MaxTexelStep * (spanned.x + spanned.y) + 0.01 : -1.0;

    vec2 part = DrawnHalfSize(i, code, pixel, 0.5 * float(cellSize)) / float(cellSize);
    vec2 uv = 0.5 + (aUv - 0.5) * (2.0 * part);
    // Corner colours in the quad's vertex order: bottom-left, bottom-right,
    // top-left, top-right.
    vColor = records[i].colors[gl_VertexID & 3];
    vec2 local = (records[i].offset + (uv - 0.5) * records[i].size) * FontScale;
    gl_Position = mvp * vec4(local, z, 1.0);
}
