// The frame's first collision pass: pushes physics bodies out of tiles and out of each
// other and tells components about trigger overlaps.
#pragma once

class Entity;
struct CollisionResult;

// The tile-map, body and trigger passes over the collider list, in that order.
// The body and trigger passes test each box against the boxes around it on a
// grid, with the same pairs, callbacks and order as testing every pair.
void UpdateCollisions();
// Off: every pair is tested, as the reference the grid must match (tests and
// benchmarks compare the two).
void SetCollisionBroadphase(bool on);

// The tile-map pass alone: every enabled tile map of an active entity pushes
// every enabled, non-trigger box of an entity with a physics body out of its
// walls. The frame's integration also runs it between the steps of a long frame.
void ResolveTileMaps();

// OnCollision of every component of the entity, enabled or not.
void NotifyCollision(Entity* entity, const CollisionResult& contact);
