// The frame's first collision pass: pushes physics bodies out of tiles and out of each
// other and tells components about trigger overlaps.
#pragma once

class Entity;
struct CollisionResult;

// The tile-map, body and trigger passes over the collider list, in that order.
void UpdateCollisions();

// OnCollision of every component of the entity, enabled or not.
void NotifyCollision(Entity* entity, const CollisionResult& contact);
