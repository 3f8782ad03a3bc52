// Exact Euclidean distance field of one glyph, sampled where the texels of its
// atlas cell fall.
//
// A coverage pixel counts as inside when its coverage is at least one half;
// the outline then runs half a pixel beyond the centres of the inside pixels.
// At every pixel centre near the glyph the distance to the nearest centre of
// the other kind comes from two separable passes (Felzenszwalb and
// Huttenlocher's exact transform), and each texel interpolates the centres
// around its sample point. The cost is a few passes over the glyph's box,
// not a search per texel.
#pragma once
#include <cstdint>

// Atlas geometry shared by the font loader, the text programs and the tests.
inline constexpr int kFontPixelSize = 128;   // FreeType pixel height
inline constexpr int kSdfCellSize = 128;     // texels per atlas cell side
inline constexpr float kFontRatioToSdf = 1.3f; // coverage pixels per atlas texel
// Distance, in coverage (font) pixels, that maps to +-1 in the atlas. The text
// program decodes with the same value (TextDraw.frag).
inline constexpr float kSdfSpread = 16.0f;

// The most the stored distance changes between two texels next to each other
// in a cell, in font pixels: one texel step (the distance is 1-Lipschitz along
// each axis) plus the rounding of both bytes. The text program's shortcuts
// rely on it; a test checks it against a built atlas.
inline constexpr float kMaxSdfTexelStep = kFontRatioToSdf + 2.0f * (0.5f * kSdfSpread / 127.0f);

struct GlyphBitmap {
    const uint8_t* pixels = nullptr; // row 0 = FreeType's top row
    int width = 0;
    int rows = 0;
    int pitch = 0; // bytes from one row to the next
};

// Fills one atlas cell (kSdfCellSize squared signed bytes, row stride
// outStride) with the glyph's signed distance divided by kSdfSpread, clamped
// to [-1, 1] and scaled to [-127, 127]: negative inside, positive outside.
// The bitmap is centred in a kSdfCellSize coverage cell (integer halves
// rounded toward zero) and clipped to it; texel (i, j) samples the coverage
// plane at the bitmap's centre + (i + 0.5 - 64, j + 0.5 - 64) * kFontRatioToSdf.
// Rows keep FreeType's order, so the glyph's top lies at the cell's low rows.
void GlyphDistanceField(const GlyphBitmap& glyph, int8_t* out, int outStride);

// Where texel index t of a cell samples the coverage cell (pixel-centre
// coordinates: pixel k's centre is k) for a bitmap extent of `extent` pixels.
float CellSamplePosition(int t, int extent);
