// Box colliders: a rectangle in an entity's local space, tested in the world
// through the entity's model matrix. Every box collider joins the scene's list
// (CurrentScene()) when it is added; the collision and cursor passes walk it in that order.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "physics/CollisionResult.h"

class Component;
class Entity;

// Cursor states of a collider.
enum ColliderCursorState : int {
    CURSOR_JUST_EXITED = 1, // lasts until the next over/exit pass
    CURSOR_INSIDE = 2,
    CURSOR_OUTSIDE = 3,
};

class Collider {
public:
    virtual ~Collider() = default;

    // The operations, in slot order.
    virtual Collider* Self() { return this; }
    virtual CollisionResult Collide(Collider* other);
    // The component that is this collider.
    virtual Component* Owner() const = 0;

    int cursorState = CURSOR_OUTSIDE;
    bool isTrigger = false;
    // Tile contacts of the last tile-map pass.
    std::vector<CollisionResult> contacts;
    glm::vec2 center{0.0f}; // local space
    glm::vec2 size{1.0f};   // full width and height
    // Its place in the list when the collision grid was last built.
    uint32_t gridIndex = 0;

    Entity* GetEntity() const;
    // Whether the owning component's enabled flag is set.
    bool IsEnabled() const;

    // The two local corners (min, max) through the entity's model matrix.
    glm::vec2 WorldMinCorner() const;
    glm::vec2 WorldMaxCorner() const;

    // Between the transformed min and max corners, edges included.
    bool ContainsPoint(glm::vec2 p) const;
    // The same with the edges excluded.
    bool ContainsPointStrict(glm::vec2 p) const;
    // Whether the segment from q (the previous point) to p (the current one)
    // touches the box; uses only the model's x and y scale and translation.
    bool IntersectsSegment(glm::vec2 p, glm::vec2 q) const;
};

// Axis-aligned box of a collider in world space.
struct WorldBox {
    float left, right, bottom, top;
    glm::vec2 Centre() const { return {(left + right) * 0.5f, (bottom + top) * 0.5f}; }
};
WorldBox GetWorldBox(const Collider& collider);

// Pushes A out of B along the axis of least overlap; the normal points from B
// towards A, and a tie between the axes goes to y. Touching boxes hit with depth 0.
CollisionResult Collide(const Collider& a, const Collider& b);

// The physics body an entity may carry (PhysicsComponent implements it). The
// collision pass moves only entities that have one, and a kinematic body is
// never pushed by another box.
class IPhysicsBody {
public:
    virtual ~IPhysicsBody() = default;
    virtual bool IsKinematic() const = 0;
};
// The first component of the entity that is a physics body, or null.
IPhysicsBody* FindPhysicsBody(const Entity* entity);

// Every box collider, in creation order.
std::vector<Collider*>& ColliderList();
void AddToColliderList(Collider* collider);
void RemoveFromColliderList(Collider* collider);
// Changes with every addition to and removal from the list.
uint64_t ColliderListVersion();
