// The glyph distance transform against a brute-force reference.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FontReference.h"
#include "render/text/DistanceTransform.h"

namespace {
// A named coverage bitmap whose pixels hold width × rows bytes, row after row, so its row pitch
// equals its width.
struct Shape {
    std::string name;
    int width, rows;
    std::vector<uint8_t> pixels;
};

// Calls coverage(x, y) once for every pixel and stores the int it returns as a uint8_t, so each
// shape is described by one lambda.
Shape MakeShape(const std::string& name, int w, int h, auto coverage)
{
    // The byte count is computed in size_t before the vector is made, and the vector starts
    // zero-filled.
    Shape s{name, w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.pixels[static_cast<size_t>(y) * w + x] = coverage(x, y);
    return s;
}
} // namespace

TEST(FontDistanceTransform, MatchesBruteForceOnShapes)
{
    const std::vector<Shape> shapes = {
        MakeShape("square", 40, 40, [](int, int) { return 255; }),
        MakeShape("odd bar", 7, 61, [](int, int) { return 200; }),
        MakeShape("ring", 60, 60,
                  [](int x, int y) {
                      // Distance from (29.5, 29.5), the centre of the 60 × 60 grid, so the ring
                      // lies evenly inside it.
                      const float r = std::hypot(x - 29.5f, y - 29.5f);
                      return (r < 28 && r > 15) ? 255 : 0;
                  }),
        MakeShape("diagonal", 50, 90, [](int x, int y) { return std::abs(x * 9 - y * 5) < 40 ? 255 : 10; }),
        MakeShape("checker", 16, 16, [](int x, int y) { return ((x / 4 + y / 4) % 2) ? 255 : 0; }),
        MakeShape("single pixel", 1, 1, [](int, int) { return 128; }),
        MakeShape("larger than a cell", 150, 140, [](int x, int y) { return (x % 30 < 10) ? 255 : 0; }),
    };
    // Each shape gets its own kSdfCellSize-square field and is checked at every texel (step 1)
    // against the brute-force reference; the shape's name tags any failure.
    for (const Shape& s : shapes) {
        // The pitch is the width because MakeShape packs its rows with no padding.
        const GlyphBitmap g{s.pixels.data(), s.width, s.rows, s.width};
        std::vector<int8_t> field(static_cast<size_t>(kSdfCellSize) * kSdfCellSize);
        GlyphDistanceField(g, field.data(), kSdfCellSize);
        const FieldComparison c = CompareWithReference(g, field.data(), kSdfCellSize, 1);
        EXPECT_LE(c.worst, kDistanceTolerance) << s.name;
        EXPECT_EQ(c.saturationFaults, 0) << s.name;
        // Every texel is counted at step 1, so this holds whenever the cell has more than 1000
        // texels.
        EXPECT_GT(c.compared, 1000) << s.name;
    }
}

TEST(FontDistanceTransform, EmptyGlyphIsFarOutsideEverywhere)
{
    // Every pixel is 127, one under the reference's inside threshold of 128, so no pixel counts as
    // inside and every texel must saturate at +127.
    const std::vector<uint8_t> faint(30 * 20, 127); // below half coverage
    std::vector<int8_t> field(static_cast<size_t>(kSdfCellSize) * kSdfCellSize, 0);
    GlyphDistanceField(GlyphBitmap{faint.data(), 30, 20, 30}, field.data(), kSdfCellSize);
    for (int8_t v : field)
        ASSERT_EQ(v, 127);
    // A null bitmap of size zero must give the same fully outside field.
    GlyphDistanceField(GlyphBitmap{nullptr, 0, 0, 0}, field.data(), kSdfCellSize);
    for (int8_t v : field)
        ASSERT_EQ(v, 127);
}

TEST(FontDistanceTransform, CentreOfTheCellIsTheCentreOfTheBitmap)
{
    // A 3 x 3 block: the two middle texels of the cell (63, 64) sample 0.65
    // pixels either side of the block's centre, well inside it.
    const std::vector<uint8_t> block(9, 255);
    std::vector<int8_t> field(static_cast<size_t>(kSdfCellSize) * kSdfCellSize);
    GlyphDistanceField(GlyphBitmap{block.data(), 3, 3, 3}, field.data(), kSdfCellSize);
    // A stored byte maps back to coverage pixels as byte / 127 × kSdfSpread.
    const float centre = field[64 * kSdfCellSize + 64] / 127.0f * kSdfSpread;
    // The block's edges lie 1.5 pixels from its centre and the texel samples 0.65 from it, so the
    // nearest edge is 0.85 away, negative because the sample is inside.
    EXPECT_NEAR(centre, -(1.5f - 0.65f), kDistanceTolerance);
    // Texels (63, 63) and (64, 64) mirror each other about the cell centre, so they must encode
    // the same distance.
    EXPECT_EQ(field[64 * kSdfCellSize + 64], field[63 * kSdfCellSize + 63]);
    // Texel 0 samples 63.5 * 1.3 = 82.55 pixels left of the centre.
    EXPECT_NEAR(field[64 * kSdfCellSize + 0] / 127.0f * kSdfSpread, kSdfSpread, 0.01f);
}
