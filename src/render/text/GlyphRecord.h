// One glyph's metrics as FreeType reports them at the atlas pixel size. The
// same 32-byte layout is handed to the distance-field program as a storage buffer.
#pragma once
#include <cstdint>

struct GlyphRecord {
    int32_t width = 0;    // bitmap width in pixels
    int32_t rows = 0;     // bitmap height in pixels
    int32_t bearingX = 0; // bitmap_left
    int32_t bearingY = 0; // bitmap_top
    int32_t advanceX = 0; // 1/64 pixel
    int32_t advanceY = 0; // vertical advance, 1/64 pixel
    int32_t reserved[2] = {0, 0};
};
static_assert(sizeof(GlyphRecord) == 32, "GlyphRecord is mirrored by a GPU buffer");
