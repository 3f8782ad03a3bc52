#version 430 core
// Writes a font's distance-field atlas, cell by cell. The CPU has already
// measured the distances in atlas layout (inputTexture); this pass keeps
// them where a glyph exists and writes +1 (far outside) everywhere else:
// the space, codes FreeType could not load and the unused cells, so stale
// or cleared memory can never show as a glyph.
layout(local_size_x = 16, local_size_y = 16) in;

layout(binding = 0, r8_snorm) readonly uniform image2D inputTexture;
layout(binding = 1, r8_snorm) writeonly uniform image2D outputTexture;

struct GlyphRecord {
    int width;
    int rows;
    int bearingX;
    int bearingY;
    int advanceX;
    int advanceY;
    int reserved0;
    int reserved1;
};
layout(std430, binding = 0) readonly buffer GlyphRecords {
    GlyphRecord glyphs[];
};

uniform int SDFFaceSize;
uniform int ColumnCount;

void main()
{
    ivec2 texel = ivec2(gl_GlobalInvocationID.xy);
    ivec2 cell = texel / SDFFaceSize;
    // Cell n holds character code 33 + n; its record is entry code - 32.
    int record = 1 + cell.y * ColumnCount + cell.x;
    float distance = 1.0;
    if (cell.x < ColumnCount && record < glyphs.length()) {
        GlyphRecord g = glyphs[record];
        if (g.width > 0 && g.rows > 0)
            distance = imageLoad(inputTexture, texel).r;
    }
    imageStore(outputTexture, texel, vec4(distance, 0.0, 0.0, 0.0));
}
