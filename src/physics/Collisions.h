// The frame's first collision pass: pushes physics bodies out of tiles and out of each
// other and tells components about trigger overlaps.
#pragma once

class Entity;
struct CollisionResult;

// The tile-map, body and trigger passes over the collider list, in that order.
void UpdateCollisions();

// The tile-map pass alone: every enabled tile map of an active entity pushes
// every enabled, non-trigger box of an entity with a physics body out of its
// walls. The frame's integration also runs it between the steps of a long frame.
void ResolveTileMaps();

// OnCollision of every component of the entity, enabled or not.
void NotifyCollision(Entity* entity, const CollisionResult& contact);
