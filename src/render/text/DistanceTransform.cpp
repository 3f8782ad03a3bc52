#include "render/text/DistanceTransform.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <vector>

namespace {
constexpr float kFar = 1e20f;
constexpr int kHalfCell = kSdfCellSize / 2;

struct Window {
    int x0, x1, y0, y1; // inclusive pixel bounds, cell coordinates
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};

// Squared distance from each sample row to the nearest feature pixel of each
// window column. Features beyond the window do not exist for this pass.
template <typename IsFeature>
void ColumnPass(const Window& w, const float* sampleY, int sampleCount, IsFeature isFeature, std::vector<float>& g)
{
    const int h = w.Height();
    std::vector<int> prev(h), next(h);
    g.assign(static_cast<size_t>(w.Width()) * sampleCount, kFar);
    for (int x = w.x0; x <= w.x1; ++x) {
        int last = -1;
        for (int k = 0; k < h; ++k) {
            if (isFeature(x, w.y0 + k))
                last = k;
            prev[k] = last;
        }
        if (last < 0)
            continue;
        last = -1;
        for (int k = h - 1; k >= 0; --k) {
            if (isFeature(x, w.y0 + k))
                last = k;
            next[k] = last;
        }
        float* column = &g[static_cast<size_t>(x - w.x0) * sampleCount];
        for (int j = 0; j < sampleCount; ++j) {
            const float y = sampleY[j] - static_cast<float>(w.y0);
            float best = kFar;
            const int below = std::min(static_cast<int>(std::floor(y)), h - 1);
            if (below >= 0 && prev[below] >= 0) {
                const float d = y - static_cast<float>(prev[below]);
                best = d * d;
            }
            const int above = std::max(static_cast<int>(std::ceil(y)), 0);
            if (above < h && next[above] >= 0) {
                const float d = static_cast<float>(next[above]) - y;
                best = std::min(best, d * d);
            }
            column[j] = best;
        }
    }
}

// For one sample row: lower envelope of the parabolas (x - c)^2 + g(c) over the
// window's columns, evaluated at the ascending sample columns.
class RowPass {
public:
    explicit RowPass(int width) : v(width), z(width + 1), f(width) {}

    void Run(const Window& w, const std::vector<float>& g, int sampleRow, int sampleCount, const float* sampleX,
             int sampleXCount, float* out)
    {
        int k = -1;
        for (int c = 0; c < w.Width(); ++c) {
            const float height = g[static_cast<size_t>(c) * sampleCount + sampleRow];
            if (height >= kFar)
                continue;
            const float q = static_cast<float>(c);
            f[c] = height;
            if (k < 0) {
                k = 0;
                v[0] = c;
                z[0] = -kFar;
                z[1] = kFar;
                continue;
            }
            // z[0] is -infinity, so the walk back stops at the first parabola at the latest.
            float s;
            for (;;) {
                const float p = static_cast<float>(v[k]);
                s = ((height + q * q) - (f[v[k]] + p * p)) / (2.0f * (q - p));
                if (s > z[k])
                    break;
                --k;
            }
            ++k;
            v[k] = c;
            z[k] = s;
            z[k + 1] = kFar;
        }
        if (k < 0) {
            std::fill(out, out + sampleXCount, kFar);
            return;
        }
        int e = 0;
        for (int i = 0; i < sampleXCount; ++i) {
            const float x = sampleX[i] - static_cast<float>(w.x0);
            while (z[e + 1] < x)
                ++e;
            const float d = x - static_cast<float>(v[e]);
            out[i] = d * d + f[v[e]];
        }
    }

private:
    std::vector<int> v;
    std::vector<float> z;
    std::vector<float> f;
};

// Squared distances from every (sampleX, sampleY) pair to the nearest feature
// inside the window; rows of sampleXCount values.
template <typename IsFeature>
void SquaredDistances(const Window& w, const float* sampleX, int sampleXCount, const float* sampleY,
                      int sampleYCount, IsFeature isFeature, std::vector<float>& out)
{
    std::vector<float> g;
    ColumnPass(w, sampleY, sampleYCount, isFeature, g);
    RowPass row(w.Width());
    out.resize(static_cast<size_t>(sampleXCount) * sampleYCount);
    for (int j = 0; j < sampleYCount; ++j)
        row.Run(w, g, j, sampleYCount, sampleX, sampleXCount, &out[static_cast<size_t>(j) * sampleXCount]);
}

int8_t Encode(float distance)
{
    const float v = std::clamp(distance * (127.0f / kSdfSpread), -127.0f, 127.0f);
    return static_cast<int8_t>(v >= 0.0f ? v + 0.5f : v - 0.5f);
}

// Beyond this distance from the outline a pixel centre needs no exact value:
// every sample interpolated from it lies beyond the spread (neighbouring
// centres differ by at most sqrt(2)).
constexpr float kFarOutside = kSdfSpread + 2.0f;
} // namespace

float CellSamplePosition(int t, int extent)
{
    const int origin = kHalfCell - extent / 2;
    return static_cast<float>(origin) + static_cast<float>(extent) * 0.5f - 0.5f
           + (static_cast<float>(t) + 0.5f - static_cast<float>(kHalfCell)) * kFontRatioToSdf;
}

void GlyphDistanceField(const GlyphBitmap& glyph, int8_t* outCell, int outStride)
{
    // Inside pixels of the glyph as it sits in its coverage cell.
    const int originX = kHalfCell - glyph.width / 2;
    const int originY = kHalfCell - glyph.rows / 2;
    std::vector<uint8_t> inside(static_cast<size_t>(kSdfCellSize) * kSdfCellSize, 0);
    Window box{kSdfCellSize, -1, kSdfCellSize, -1};
    for (int by = 0; by < glyph.rows; ++by) {
        const int y = originY + by;
        if (y < 0 || y >= kSdfCellSize)
            continue;
        const uint8_t* src = glyph.pixels + static_cast<std::ptrdiff_t>(by) * glyph.pitch;
        for (int bx = 0; bx < glyph.width; ++bx) {
            const int x = originX + bx;
            if (x < 0 || x >= kSdfCellSize || src[bx] < 128)
                continue;
            inside[static_cast<size_t>(y) * kSdfCellSize + x] = 1;
            box.x0 = std::min(box.x0, x);
            box.x1 = std::max(box.x1, x);
            box.y0 = std::min(box.y0, y);
            box.y1 = std::max(box.y1, y);
        }
    }
    if (box.x1 < 0) {
        for (int j = 0; j < kSdfCellSize; ++j)
            std::fill_n(outCell + static_cast<std::ptrdiff_t>(j) * outStride, kSdfCellSize, int8_t{127});
        return;
    }
    auto isInside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kSdfCellSize && y < kSdfCellSize
               && inside[static_cast<size_t>(y) * kSdfCellSize + x] != 0;
    };

    float sampleX[kSdfCellSize], sampleY[kSdfCellSize];
    for (int t = 0; t < kSdfCellSize; ++t) {
        sampleX[t] = CellSamplePosition(t, glyph.width);
        sampleY[t] = CellSamplePosition(t, glyph.rows);
    }

    // Distances are measured at coverage pixel centres, where a straight
    // edge along the pixel grid is exactly half a pixel from the nearest
    // centre, and then interpolated at the texels' sample points. (Measured
    // at the sample points directly, a point between two rows would see its
    // nearest centre diagonally and straight edges would ripple.)
    // Centres farther than kFarOutside from the box are never needed: every
    // sample beyond them is saturated.
    const int reach = static_cast<int>(std::ceil(kFarOutside));
    const Window grid{std::max(static_cast<int>(std::floor(sampleX[0])), box.x0 - reach),
                      std::min(static_cast<int>(std::ceil(sampleX[kSdfCellSize - 1])), box.x1 + reach),
                      std::max(static_cast<int>(std::floor(sampleY[0])), box.y0 - reach),
                      std::min(static_cast<int>(std::ceil(sampleY[kSdfCellSize - 1])), box.y1 + reach)};
    std::vector<float> gridX(grid.Width()), gridY(grid.Height());
    for (int x = 0; x < grid.Width(); ++x)
        gridX[x] = static_cast<float>(grid.x0 + x);
    for (int y = 0; y < grid.Height(); ++y)
        gridY[y] = static_cast<float>(grid.y0 + y);

    // Outside centres: distance to the nearest inside centre.
    std::vector<float> toInside;
    SquaredDistances(box, gridX.data(), grid.Width(), gridY.data(), grid.Height(), isInside, toInside);
    // Inside centres, all within the box: distance to the nearest outside
    // centre, which lies inside the box grown by one pixel.
    std::vector<float> toOutside;
    const Window ring{box.x0 - 1, box.x1 + 1, box.y0 - 1, box.y1 + 1};
    SquaredDistances(ring, gridX.data() + (box.x0 - grid.x0), box.Width(), gridY.data() + (box.y0 - grid.y0),
                     box.Height(), [&](int x, int y) { return !isInside(x, y); }, toOutside);

    std::vector<float> distance(static_cast<size_t>(grid.Width()) * grid.Height());
    for (int y = grid.y0; y <= grid.y1; ++y)
        for (int x = grid.x0; x <= grid.x1; ++x) {
            const size_t g = static_cast<size_t>(y - grid.y0) * grid.Width() + (x - grid.x0);
            if (isInside(x, y)) {
                const size_t b = static_cast<size_t>(y - box.y0) * box.Width() + (x - box.x0);
                distance[g] = 0.5f - std::sqrt(toOutside[b]);
            } else {
                distance[g] = toInside[g] >= kFarOutside * kFarOutside ? kFarOutside : std::sqrt(toInside[g]) - 0.5f;
            }
        }

    for (int j = 0; j < kSdfCellSize; ++j) {
        int8_t* out = outCell + static_cast<std::ptrdiff_t>(j) * outStride;
        const float fy = sampleY[j] - static_cast<float>(grid.y0);
        if (fy < 0.0f || fy > static_cast<float>(grid.Height() - 1)) {
            std::fill_n(out, kSdfCellSize, int8_t{127});
            continue;
        }
        const int y = std::min(static_cast<int>(fy), grid.Height() - 2);
        const float ty = fy - static_cast<float>(y);
        const float* row0 = &distance[static_cast<size_t>(y) * grid.Width()];
        const float* row1 = row0 + grid.Width();
        for (int i = 0; i < kSdfCellSize; ++i) {
            const float fx = sampleX[i] - static_cast<float>(grid.x0);
            if (fx < 0.0f || fx > static_cast<float>(grid.Width() - 1)) {
                out[i] = 127;
                continue;
            }
            const int x = std::min(static_cast<int>(fx), grid.Width() - 2);
            const float tx = fx - static_cast<float>(x);
            const float top = row0[x] + (row0[x + 1] - row0[x]) * tx;
            const float bottom = row1[x] + (row1[x + 1] - row1[x]) * tx;
            out[i] = Encode(top + (bottom - top) * ty);
        }
    }
}
