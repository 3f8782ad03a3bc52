/*
 * Answers wall queries against the cached world tiles of every enabled tile map whose entity is
 * active. NearestFreeOffset looks at square rings of grid offsets around the box, from the inside
 * out, and stops at the first ring that holds any free offset.
 */
#include "physics/WallProbe.h"

#include <cmath>

#include "ecs/Entity.h"
#include "physics/TilemapColliderComponent.h"

namespace {

// Less than this is a rounding error of a box pushed flush against a wall.
constexpr float kHair = 1e-4f;

// Both overlaps must exceed kHair, so a box flush against a tile (overlap 0) or off by rounding is
// not blocked.
bool OverlapsTile(const WorldBox& b, const glm::vec4& t)
{
    const float hw = t.z / 2, hh = t.w / 2;
    const float overlapX = std::min(b.right, t.x + hw) - std::max(b.left, t.x - hw);
    const float overlapY = std::min(b.top, t.y + hh) - std::max(b.bottom, t.y - hh);
    return overlapX > kHair && overlapY > kHair;
}

} // namespace

bool OverlapsWalls(const WorldBox& box)
{
    for (TilemapColliderComponent* map : TilemapColliderList()) {
        if (!map->enabled || !map->entity || !map->entity->IsActive())
            continue;
        for (const glm::vec4& tile : map->CurrentWorldTiles())
            if (OverlapsTile(box, tile))
                return true;
    }
    return false;
}

WorldBox Shifted(const WorldBox& box, glm::vec2 offset)
{
    return {box.left + offset.x, box.right + offset.x, box.bottom + offset.y, box.top + offset.y};
}

std::optional<glm::vec2> NearestFreeOffset(const WorldBox& box, float reach, float step)
{
    // A box that is already free gets a zero offset before step and reach are checked.
    if (!OverlapsWalls(box))
        return glm::vec2(0.0f);
    // A step that is zero, negative or NaN, or a reach shorter than one step, finds nothing.
    if (!(step > 0.0f) || !(reach >= step))
        return std::nullopt;
    // The small allowance keeps rounding from losing a ring: reach 0.75 with step 0.25 gives 3
    // rings.
    const int rings = static_cast<int>(std::floor(reach / step + 1e-4f));
    // Ring by ring outwards; within a ring the shortest offset wins.
    for (int ring = 1; ring <= rings; ++ring) {
        std::optional<glm::vec2> best;
        for (int i = -ring; i <= ring; ++i)
            for (int j = -ring; j <= ring; ++j) {
                // Only cells on the ring's border are tried, so ring 1 has 8 offsets and ring 2
                // has 16.
                if (std::max(std::abs(i), std::abs(j)) != ring)
                    continue;
                const glm::vec2 offset(static_cast<float>(i) * step, static_cast<float>(j) * step);
                // On equal lengths the first one found wins, scanning i and then j from the
                // negative side, so in ring 1 (-step, 0) is preferred to (step, 0).
                if ((!best || glm::length(offset) < glm::length(*best)) && !OverlapsWalls(Shifted(box, offset)))
                    best = offset;
            }
        if (best)
            return best;
    }
    return std::nullopt;
}
