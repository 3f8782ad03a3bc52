// The walls of a tile map: solid rectangles in the entity's local space. The
// collision pass pushes every physics box out of the tiles it overlaps. The
// world-space copies are cached and rebuilt only when the entity's model
// matrix changes, so a static level pays the transform once.
#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class Collider;

class TilemapColliderComponent : public Component {
public:
    // (centre x, centre y, width, height) in the entity's local space.
    std::vector<glm::vec4> tiles;
    // The same as world-space axis-aligned boxes.
    std::vector<glm::vec4> worldTiles;
    // The model matrix the world tiles were built from; all zero at first, so
    // the first use always builds them.
    glm::mat4 cachedMatrix{0.0f};
    // How often the world tiles were built.
    int rebuildCount = 0;

    ~TilemapColliderComponent() override;
    void OnAdd() override;
    void to_json(nlohmann::json& out) const override;
    // "enabled"; "tiles": each element's "min" and "max" corners (each "x", "y",
    // defaults (-0.5, -0.5) and (0.5, 0.5)).
    void from_json(const nlohmann::json& in) override;

    void RebuildWorldTiles();
    // The world tiles, rebuilt first when the entity has moved since.
    const std::vector<glm::vec4>& CurrentWorldTiles();
    // Pushes the box out of each tile it overlaps or touches, one tile after
    // another along the axis of least overlap, takes from a non-kinematic
    // body's velocity the part that runs into the tile (so it slides along a
    // wall, and a head-on hit stops it) and replaces the box's contacts with
    // the tiles touched. Triggers are left alone. Returns whether any tile
    // was touched.
    bool ResolveAgainstTiles(Collider& box);
};

// Every tile-map collider, in creation order.
const std::vector<TilemapColliderComponent*>& TilemapColliderList();
