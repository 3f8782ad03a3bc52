// A font processed into a signed-distance-field atlas: one 128 x 128 texel
// cell per character code from 33 to 300, and the glyph metrics for layout.
#pragma once
#include <memory>
#include <vector>

#include "render/Texture.h"
#include "render/UniformBuffer.h"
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
    // Each glyph's bitmap width and rows for the text program, so that it can
    // fit a glyph's quad to its bitmap (entry = code - 32, ivec4 each).
    std::unique_ptr<UniformBuffer> glyphBoxes;
    // The largest difference between two texels next to each other in one
    // cell, in font pixels of distance: how fast a bilinear read can change.
    float maxTexelStep = 1.0e9f;

    // The record of a character code, or null when the font has none for it.
    const GlyphRecord* Glyph(int code) const;
};
