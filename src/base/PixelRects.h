// A few pixel rectangles that together hold a changed part of an image.
// Every rectangle is drawn by a walk of the scene of its own, so the list
// stays short: rectangles that overlap or nearly touch become one, and past
// kMax the two whose joint rectangle covers least beyond them are joined.
// Joining only grows what is covered: every pixel added stays covered.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include <glm/vec4.hpp>

class PixelRects {
public:
    static constexpr size_t kMax = 4;
    // Rectangles this many pixels apart or closer are joined.
    static constexpr int kNear = 2;

    // x, y, width, height; one without area adds nothing.
    void Add(glm::ivec4 rect);
    void Clear() { count = 0; }
    bool Empty() const { return count == 0; }
    size_t Count() const { return count; }
    const glm::ivec4* begin() const { return rects.data(); }
    const glm::ivec4* end() const { return rects.data() + count; }
    const glm::ivec4& operator[](size_t i) const { return rects[i]; }
    // The rectangles' areas added up (they do not overlap).
    int64_t Area() const;

private:
    void Remove(size_t i) { rects[i] = rects[--count]; }
    std::array<glm::ivec4, kMax + 1> rects{};
    size_t count = 0;
};

// The smallest rectangle holding both (one without area is none).
glm::ivec4 UnionOf(glm::ivec4 a, glm::ivec4 b);
