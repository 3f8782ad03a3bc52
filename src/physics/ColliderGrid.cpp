/*
 * Buckets each collider's world box into square cells keyed by packed cell coordinates. Boxes that
 * are too large or not finite go on a separate list that every query returns. Build sets the cell
 * size from the median box extent, stamps each collider's gridIndex with its list position and
 * inserts every box. Query gathers indices from the cells a box covers, and EntityMoved re-files
 * only the boxes whose cell range changed. Build must run before Query or EntityMoved, since both
 * use the stored list pointer and ranges.
 */
#include "physics/ColliderGrid.h"

#include <algorithm>
#include <cmath>

#include "ecs/Component.h"
#include "ecs/Entity.h"

namespace {

// A box over more cells than this is kept on the list every query sees; a
// query over more cells than this looks at every collider.
constexpr int64_t kMostCells = 256;
// Cell numbers stay well inside 32 bits.
constexpr float kFarthestCell = 1.0e9f;

} // namespace

ColliderGrid::CellRange ColliderGrid::RangeOf(const WorldBox& box) const
{
    CellRange range;
    // Flooring maps world coordinates to cells. With cellSize 2, a box from -1 to 3 spans cells -1
    // to 1.
    const float x0 = std::floor(box.left / cellSize), x1 = std::floor(box.right / cellSize);
    const float y0 = std::floor(box.bottom / cellSize), y1 = std::floor(box.top / cellSize);
    // NaN fails every comparison and lands here too.
    if (!(x0 >= -kFarthestCell && x1 <= kFarthestCell && y0 >= -kFarthestCell && y1 <= kFarthestCell && x0 <= x1
          && y0 <= y1)) {
        range.everywhere = true;
        return range;
    }
    range.x0 = static_cast<int32_t>(x0);
    range.x1 = static_cast<int32_t>(x1);
    range.y0 = static_cast<int32_t>(y0);
    range.y1 = static_cast<int32_t>(y1);
    // The count is computed in 64 bits because each axis may span up to 2e9 cells. Example: cells
    // 0..15 by 0..15 make 256 and stay in the cells, while 0..16 by 0..15 make 272 and go to
    // everywhere.
    const int64_t count = (int64_t(range.x1) - range.x0 + 1) * (int64_t(range.y1) - range.y0 + 1);
    range.everywhere = count > kMostCells;
    return range;
}

void ColliderGrid::Build(const std::vector<Collider*>& colliders)
{
    list = &colliders;
    // The cells are kept with their memory: the next build fills them again.
    for (auto& [key, indices] : cells)
        indices.clear();
    // The map is dropped only when it holds far more buckets than there are colliders; with 10
    // colliders up to 1064 buckets are kept.
    if (cells.size() > 4 * colliders.size() + 1024)
        cells.clear();
    everywhere.clear();
    // Sized to the list so that ranges[i] and boxes[i] match list index i.
    ranges.assign(colliders.size(), CellRange{});

    // Cells about as large as a typical box: each box covers a few cells and
    // each cell holds a few boxes.
    boxes.resize(colliders.size());
    extents.clear();
    for (size_t i = 0; i < colliders.size(); ++i) {
        boxes[i] = GetWorldBox(*colliders[i]);
        const float extent = std::max(boxes[i].right - boxes[i].left, boxes[i].top - boxes[i].bottom);
        // Zero-size, infinite and NaN boxes are left out of the cell-size choice.
        if (std::isfinite(extent) && extent > 0.0f)
            extents.push_back(extent);
    }
    cellSize = 1.0f;
    if (!extents.empty()) {
        // nth_element places the middle element without a full sort. With extents 1, 4 and 9 the
        // cell size is 4, and with an even count it takes the upper of the two middles.
        auto middle = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2);
        std::nth_element(extents.begin(), middle, extents.end());
        // The floor of 1e-4 keeps the divisions in RangeOf from turning very small extents into
        // enormous cell numbers.
        cellSize = std::max(*middle, 1.0e-4f);
    }

    for (uint32_t i = 0; i < colliders.size(); ++i) {
        // gridIndex lets EntityMoved find the collider's slot. It is checked against the list
        // before use.
        colliders[i]->gridIndex = i;
        ranges[i] = RangeOf(boxes[i]);
        Insert(i);
    }
}

void ColliderGrid::Insert(uint32_t index)
{
    const CellRange& range = ranges[index];
    if (range.everywhere) {
        everywhere.push_back(index);
        return;
    }
    // A box is added to every cell of its range, so it may appear in many cells and Query has to
    // deduplicate.
    for (int32_t x = range.x0; x <= range.x1; ++x)
        for (int32_t y = range.y0; y <= range.y1; ++y)
            cells[Key(x, y)].push_back(index);
}

void ColliderGrid::Remove(uint32_t index)
{
    const CellRange& range = ranges[index];
    // Removes every occurrence of the index from one bucket.
    auto drop = [index](std::vector<uint32_t>& v) { v.erase(std::remove(v.begin(), v.end(), index), v.end()); };
    if (range.everywhere) {
        drop(everywhere);
        return;
    }
    for (int32_t x = range.x0; x <= range.x1; ++x)
        for (int32_t y = range.y0; y <= range.y1; ++y)
            if (auto found = cells.find(Key(x, y)); found != cells.end())
                drop(found->second);
}

void ColliderGrid::Query(const WorldBox& box, int64_t after, std::vector<uint32_t>& out) const
{
    out.clear();
    const CellRange range = RangeOf(box);
    if (range.everywhere) {
        // A query box too large for the grid returns every list index above after, whatever the
        // boxes are.
        for (size_t i = static_cast<size_t>(after + 1); list && i < list->size(); ++i)
            out.push_back(static_cast<uint32_t>(i));
        return;
    }
    for (uint32_t index : everywhere)
        if (int64_t(index) > after)
            out.push_back(index);
    for (int32_t x = range.x0; x <= range.x1; ++x)
        for (int32_t y = range.y0; y <= range.y1; ++y) {
            auto found = cells.find(Key(x, y));
            if (found == cells.end())
                continue;
            for (uint32_t index : found->second)
                if (int64_t(index) > after)
                    out.push_back(index);
        }
    // Sorting and deduplicating give ascending, unique indices, so pairs come in list order as in
    // the plain loop. Without this, a box spread over four cells would appear four times.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

bool ColliderGrid::EntityMoved(const Entity* entity)
{
    if (!entity)
        return false;
    bool changed = false;
    for (Component* component : entity->components) {
        const Collider* collider = dynamic_cast<const Collider*>(component);
        // Skips components that are not colliders, and colliders whose gridIndex no longer points
        // at them in the list built last.
        if (!collider || !list || collider->gridIndex >= list->size() || (*list)[collider->gridIndex] != collider)
            continue;
        const uint32_t index = collider->gridIndex;
        const CellRange moved = RangeOf(GetWorldBox(*collider));
        const CellRange& old = ranges[index];
        // An unchanged cell range means the box moved within its cells, so the stored entries
        // still hold.
        if (moved.everywhere == old.everywhere && moved.x0 == old.x0 && moved.x1 == old.x1 && moved.y0 == old.y0
            && moved.y1 == old.y1)
            continue;
        Remove(index);
        ranges[index] = moved;
        Insert(index);
        changed = true;
    }
    // Descendants are walked because their world boxes follow the parent's transform. The call
    // comes before the ||, so the recursion still runs after a change.
    for (const Entity* child : entity->children)
        changed = EntityMoved(child) || changed;
    return changed;
}
