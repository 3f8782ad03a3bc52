// Looking ahead at the walls of the active tile maps: whether a box would
// overlap one, and the nearest place where it overlaps none. Movement uses it
// to slide around corners and to free a body that ended up inside a wall.
#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "physics/Collider.h"

// Whether the box overlaps a wall tile of an enabled tile map on an active
// entity by more than a hair; touching is not overlapping.
bool OverlapsWalls(const WorldBox& box);

// The box moved by `offset`.
WorldBox Shifted(const WorldBox& box, glm::vec2 offset);

// The shortest offset, on a grid of `step` within `reach` on each axis, that
// leaves the box overlapping no wall; none when there is no such place.
std::optional<glm::vec2> NearestFreeOffset(const WorldBox& box, float reach, float step);
