// The short list of changed rectangles: what is added stays covered, close
// rectangles become one, and past the cap the pair that wastes least is joined.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/PixelRects.h"

namespace {

using Rects = std::vector<glm::ivec4>;

Rects Sorted(const PixelRects& rects)
{
    Rects out(rects.begin(), rects.end());
    std::sort(out.begin(), out.end(), [](glm::ivec4 a, glm::ivec4 b) {
        return std::lexicographical_compare(&a.x, &a.x + 4, &b.x, &b.x + 4);
    });
    return out;
}

bool Covers(const PixelRects& rects, glm::ivec4 r)
{
    // Every pixel of r lies in one of the rectangles.
    for (int y = r.y; y < r.y + r.w; ++y)
        for (int x = r.x; x < r.x + r.z; ++x)
            if (std::none_of(rects.begin(), rects.end(), [&](glm::ivec4 c) {
                    return x >= c.x && x < c.x + c.z && y >= c.y && y < c.y + c.w;
                }))
                return false;
    return true;
}

TEST(PixelRectsTest, CloseRectanglesJoinFarOnesStayApartAndThePairWastingLeastJoinsPastTheCap)
{
    static_assert(PixelRects::kMax == 4 && PixelRects::kNear == 2, "the cases below are written for these");
    struct Case {
        const char* name;
        Rects added;
        Rects expected; // sorted
    };
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"rectangles without area add nothing", {{5, 5, 0, 10}, {5, 5, 10, 0}, {5, 5, -3, 4}}, {}},
        {"one", {{3, 4, 10, 20}}, {{3, 4, 10, 20}}},
        {"far apart stay apart", {{0, 0, 10, 10}, {100, 0, 10, 10}}, {{0, 0, 10, 10}, {100, 0, 10, 10}}},
        {"overlapping join", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"one inside another", {{0, 0, 50, 50}, {10, 10, 5, 5}}, {{0, 0, 50, 50}}},
        {"touching edges join", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        {"a gap of two pixels joins", {{0, 0, 10, 10}, {12, 0, 10, 10}}, {{0, 0, 22, 10}}},
        {"a gap of three stays apart", {{0, 0, 10, 10}, {13, 0, 10, 10}}, {{0, 0, 10, 10}, {13, 0, 10, 10}}},
        {"near on one axis only stays apart", {{0, 0, 10, 10}, {11, 40, 10, 10}},
         {{0, 0, 10, 10}, {11, 40, 10, 10}}},
        {"a joined rectangle reaches a third",
         {{0, 0, 10, 10}, {30, 0, 10, 10}, {8, 0, 24, 4}}, {{0, 0, 40, 10}}},
        {"past the cap the closest pair joins",
         {{0, 0, 10, 10}, {200, 0, 10, 10}, {0, 200, 10, 10}, {200, 200, 10, 10}, {215, 200, 10, 10}},
         {{0, 0, 10, 10}, {0, 200, 10, 10}, {200, 0, 10, 10}, {200, 200, 25, 10}}},
        {"the pair wasting least, not the one with the smallest gap",
         // The big squares are 5 apart but offset (10750 pixels wasted
         // joined), the small ones 15 apart in a row (75 wasted).
         {{0, 0, 100, 100}, {105, 50, 100, 100}, {400, 0, 5, 5}, {420, 0, 5, 5}, {400, 400, 5, 5}},
         {{0, 0, 100, 100}, {105, 50, 100, 100}, {400, 0, 25, 5}, {400, 400, 5, 5}}},
        {"a pair joined past the cap may reach another",
         // The first two join (least waste); their union is taller than the
         // first and now nearly touches the flat third.
         {{0, 0, 10, 10}, {13, 0, 10, 20}, {-50, 21, 50, 2}, {100, 100, 10, 10}, {200, 200, 10, 10}},
         {{-50, 0, 73, 23}, {100, 100, 10, 10}, {200, 200, 10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelRects rects;
        for (const glm::ivec4& r : c.added)
            rects.Add(r);
        EXPECT_EQ(Sorted(rects), c.expected);
        EXPECT_LE(rects.Count(), PixelRects::kMax);
        int64_t area = 0;
        for (const glm::ivec4& r : c.expected)
            area += int64_t(r.z) * r.w;
        EXPECT_EQ(rects.Area(), area);
        for (const glm::ivec4& r : c.added)
            if (r.z > 0 && r.w > 0)
                EXPECT_TRUE(Covers(rects, r));
    }
}

TEST(PixelRectsTest, ManyScatteredRectanglesStayCoveredByAtMostTheCap)
{
    // A ghost's wisps and a walking hunter: dozens of small marks in a frame.
    PixelRects rects;
    Rects added;
    for (int i = 0; i < 60; ++i) {
        const glm::ivec4 r((i * 37) % 500, (i * 91) % 300, 3 + i % 7, 2 + i % 5);
        added.push_back(r);
        rects.Add(r);
        ASSERT_LE(rects.Count(), PixelRects::kMax);
    }
    for (const glm::ivec4& r : added)
        EXPECT_TRUE(Covers(rects, r)) << r.x << "," << r.y;
    // Whatever was joined, no two rectangles left overlap or nearly touch.
    for (size_t i = 0; i < rects.Count(); ++i)
        for (size_t j = i + 1; j < rects.Count(); ++j) {
            const glm::ivec4 a = rects[i], b = rects[j];
            const bool near =
                a.x - 2 <= b.x + b.z && b.x <= a.x + a.z + 2 && a.y - 2 <= b.y + b.w && b.y <= a.y + a.w + 2;
            EXPECT_FALSE(near) << i << " " << j;
        }
    rects.Clear();
    EXPECT_TRUE(rects.Empty());
    EXPECT_EQ(rects.Area(), 0);
}

} // namespace
