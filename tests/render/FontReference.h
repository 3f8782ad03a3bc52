// Slow, obviously-correct distance references for the font tests.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "render/text/DistanceTransform.h"

// A coverage cell (kSdfCellSize squared, row 0 = the glyph's top row) made
// from a bitmap the way the atlas builder places it: centred, integer halves
// rounded toward zero, clipped to the cell.
inline std::vector<uint8_t> CoverageCell(const GlyphBitmap& g)
{
    std::vector<uint8_t> cell(static_cast<size_t>(kSdfCellSize) * kSdfCellSize, 0);
    const int ox = kSdfCellSize / 2 - g.width / 2, oy = kSdfCellSize / 2 - g.rows / 2;
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x)
            if (ox + x >= 0 && ox + x < kSdfCellSize && oy + y >= 0 && oy + y < kSdfCellSize)
                cell[static_cast<size_t>(oy + y) * kSdfCellSize + ox + x] = g.pixels[y * g.pitch + x];
    return cell;
}

// Signed distance (coverage pixels, negative inside) from a point to the union
// of the squares of the cell's pixels with coverage >= 128, found by testing
// every pixel of the other kind. Pixel k's square spans [k - 0.5, k + 0.5];
// everything beyond the cell is outside.
class ReferenceField {
public:
    explicit ReferenceField(const std::vector<uint8_t>& cell)
        : cell(cell)
    {
        for (int y = -1; y <= kSdfCellSize; ++y)
            for (int x = -1; x <= kSdfCellSize; ++x)
                (Inside(x, y) ? insidePixels : outsidePixels).push_back({x, y});
    }

    bool Inside(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < kSdfCellSize && y < kSdfCellSize
               && cell[static_cast<size_t>(y) * kSdfCellSize + x] >= 128;
    }

    float Distance(float px, float py) const
    {
        const bool sampleInside = Inside(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)));
        float best = 1e30f;
        for (const Pixel& p : sampleInside ? outsidePixels : insidePixels) {
            const float dx = std::max(std::fabs(px - p.x) - 0.5f, 0.0f);
            const float dy = std::max(std::fabs(py - p.y) - 0.5f, 0.0f);
            best = std::min(best, dx * dx + dy * dy);
        }
        const float d = std::sqrt(best);
        return sampleInside ? -d : d;
    }

private:
    struct Pixel {
        int x, y;
    };
    std::vector<uint8_t> cell;
    std::vector<Pixel> insidePixels, outsidePixels;
};

// Half a coverage pixel: the transform measures from pixel centres, not
// squares (up to sqrt(2)/2 - 1/2 apart near corners), interpolates between
// centres (about 0.2 near corners) and stores 8 bits (spread/254).
inline constexpr float kDistanceTolerance = 0.5f;

// Worst difference, in coverage pixels, between an encoded cell (signed bytes,
// row stride `stride`) and the reference, over texels whose reference distance
// lies within the spread; beyond it the cell must be saturated with the right
// sign.
struct FieldComparison {
    float worst = 0;
    int saturationFaults = 0;
    int compared = 0;
};

inline FieldComparison CompareWithReference(const GlyphBitmap& g, const int8_t* field, int stride, int step)
{
    const ReferenceField reference(CoverageCell(g));
    FieldComparison c;
    for (int j = 0; j < kSdfCellSize; j += step)
        for (int i = 0; i < kSdfCellSize; i += step) {
            const float ref = reference.Distance(CellSamplePosition(i, g.width), CellSamplePosition(j, g.rows));
            const float got = field[static_cast<size_t>(j) * stride + i] / 127.0f * kSdfSpread;
            ++c.compared;
            if (std::fabs(ref) >= kSdfSpread) {
                if (got * ref <= 0 || std::fabs(got) < kSdfSpread * 0.99f)
                    ++c.saturationFaults;
            } else {
                c.worst = std::max(c.worst, std::fabs(got - ref));
            }
        }
    return c;
}
