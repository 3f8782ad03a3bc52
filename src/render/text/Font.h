// A font processed into a signed-distance-field atlas: one 128 x 128 texel
// cell per character code from 33 to 300, and the glyph metrics for layout.
#pragma once
#include <vector>

#include "render/Texture.h"
#include "render/text/GlyphRecord.h"

struct Font {
    // 2176 x 2176, one level of GL_R8_SNORM once processed; no storage when the
    // font file could not be loaded.
    Texture atlas;
    int columnCount = 1;
    float faceHeight = 1.0f;
    float ascender = 1.0f;
    float descender = 1.0f;
    // Index = character code - 32; empty when the font could not be loaded.
    std::vector<GlyphRecord> glyphs;

    // The record of a character code, or null when the font has none for it.
    const GlyphRecord* Glyph(int code) const;
};
