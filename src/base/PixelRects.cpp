/*
 * Keeps the list of changed rectangles short by merging them as they are added. Add joins a new
 * rectangle with every one near it. If that brings the count to kMax + 1, it joins the pair that
 * wastes least and adds the result again, which may merge further; the array's spare slot holds
 * the extra rectangle until then.
 */
#include "base/PixelRects.h"

#include <limits>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace {

bool HasArea(glm::ivec4 r) { return r.z > 0 && r.w > 0; }

int64_t AreaOf(glm::ivec4 r) { return int64_t(r.z) * r.w; }

// Overlapping, or no more than `gap` pixels apart on both axes.
bool Near(glm::ivec4 a, glm::ivec4 b, int gap)
{
    // Example with a gap of 2: (0,0,10,10) and (12,0,5,5) are within 2 on x and overlap on y, so
    // they join into (0,0,17,10).
    return a.x - gap <= b.x + b.z && b.x <= a.x + a.z + gap && a.y - gap <= b.y + b.w && b.y <= a.y + a.w + gap;
}

} // namespace

glm::ivec4 UnionOf(glm::ivec4 a, glm::ivec4 b)
{
    if (!HasArea(a))
        return b;
    if (!HasArea(b))
        return a;
    const glm::ivec2 from = glm::min(glm::ivec2(a), glm::ivec2(b));
    const glm::ivec2 to = glm::max(glm::ivec2(a) + glm::ivec2(a.z, a.w), glm::ivec2(b) + glm::ivec2(b.z, b.w));
    return {from, to - from};
}

void PixelRects::Add(glm::ivec4 rect)
{
    if (!HasArea(rect))
        return;
    // A joined rectangle is larger and may reach others: look again.
    for (size_t i = 0; i < count;)
        if (Near(rects[i], rect, kNear)) {
            rect = UnionOf(rects[i], rect);
            Remove(i);
            i = 0;
        } else {
            ++i;
        }
    rects[count++] = rect;
    if (count <= kMax)
        return;
    size_t first = 0, second = 1;
    int64_t leastWaste = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j) {
            // Waste is the area the joined rectangle covers beyond the two it replaces.
            const int64_t waste = AreaOf(UnionOf(rects[i], rects[j])) - AreaOf(rects[i]) - AreaOf(rects[j]);
            if (waste < leastWaste) {
                leastWaste = waste;
                first = i;
                second = j;
            }
        }
    const glm::ivec4 joined = UnionOf(rects[first], rects[second]);
    // The higher index first: removing moves the last one into its place.
    Remove(second);
    Remove(first);
    Add(joined);
}

int64_t PixelRects::Area() const
{
    int64_t sum = 0;
    for (const glm::ivec4& r : *this)
        sum += AreaOf(r);
    return sum;
}
