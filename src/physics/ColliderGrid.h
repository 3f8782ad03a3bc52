// A uniform grid over the world boxes of the collider list, so that the
// collision pass tests each box against its neighbours instead of against
// every other box. It only narrows the candidates: the pass still tests each
// candidate pair with Collide, in list order, so it reports what the plain
// pair loop reports.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "physics/Collider.h"

class Entity;

class ColliderGrid {
public:
    // Every collider of the list with its current world box, whatever its
    // flags (they may change during the pass; they are checked per pair).
    void Build(const std::vector<Collider*>& colliders);
    // List indices, ascending and above `after` (or all, with after = -1), of
    // the colliders whose box may touch `box`, edges included.
    void Query(const WorldBox& box, int64_t after, std::vector<uint32_t>& out) const;
    // The colliders of the entity and its descendants moved: take their new
    // boxes. True when any of them changed cells.
    bool EntityMoved(const Entity* entity);

private:
    struct CellRange {
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool everywhere = false; // too large or not finite: a candidate for every query
    };
    CellRange RangeOf(const WorldBox& box) const;
    void Insert(uint32_t index);
    void Remove(uint32_t index);
    static uint64_t Key(int32_t x, int32_t y)
    {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }

    const std::vector<Collider*>* list = nullptr;
    float cellSize = 1.0f;
    std::vector<CellRange> ranges;
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells;
    std::vector<uint32_t> everywhere;
    // Reused by every build.
    std::vector<WorldBox> boxes;
    std::vector<float> extents;
};
