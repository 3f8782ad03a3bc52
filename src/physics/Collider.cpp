/*
 * Implements box collider geometry and the scene-wide collider list. The corner and containment
 * tests push the local min and max corners through the entity's model matrix, and GetWorldBox
 * reorders the two transformed corners so that a negative scale still gives left below right.
 * Collide builds a push-out normal and depth from those boxes, and IntersectsSegment tests a
 * cursor's path with a slab test. The list lives on CurrentScene(), and each addition or removal
 * bumps a version counter that callers compare to learn that list positions may have shifted.
 */
#include "physics/Collider.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "ecs/Scene.h"

namespace {

// Applies the full model matrix with w = 1, so translation, scale and rotation all act on the
// corner.
glm::vec2 TransformCorner(const Collider& collider, glm::vec2 local)
{
    const glm::vec4 world = collider.GetEntity()->transform.model * glm::vec4(local, 0.0f, 1.0f);
    return {world.x, world.y};
}

// The parameter range [tmin, tmax] along q + t·d inside the slab [edge0, edge1]
// on one axis. False when the segment runs parallel to the slab outside it.
bool SlabRange(float edge0, float edge1, float q, float d, float& tmin, float& tmax)
{
    if (d == 0.0f) {
        // Parallel: the whole line is inside or none of it. Dividing by zero
        // here would give NaN for a point exactly on an edge.
        if (q < std::min(edge0, edge1) || q > std::max(edge0, edge1))
            return false;
        tmin = -std::numeric_limits<float>::infinity();
        tmax = std::numeric_limits<float>::infinity();
        return true;
    }
    // Entry and exit parameters on this axis; a negative d reverses them, hence the swap. Example:
    // edges 0 and 10, q = 5, d = -10 give 0.5 and -0.5, swapped to [-0.5, 0.5].
    tmin = (edge0 - q) / d;
    tmax = (edge1 - q) / d;
    if (tmin > tmax)
        std::swap(tmin, tmax);
    return true;
}

} // namespace

CollisionResult Collider::Collide(Collider* other) { return ::Collide(*this, *other); }

Entity* Collider::GetEntity() const { return Owner()->entity; }

bool Collider::IsEnabled() const { return Owner()->enabled; }

glm::vec2 Collider::WorldMinCorner() const { return TransformCorner(*this, center - size * 0.5f); }

glm::vec2 Collider::WorldMaxCorner() const { return TransformCorner(*this, center + size * 0.5f); }

// Compares against the corners as they come out, not reordered as in GetWorldBox, so it relies on
// the scale keeping the min corner below the max corner on both axes.
bool Collider::ContainsPoint(glm::vec2 p) const
{
    const glm::vec2 c1 = WorldMinCorner();
    const glm::vec2 c2 = WorldMaxCorner();
    return c1.x <= p.x && p.x <= c2.x && c1.y <= p.y && p.y <= c2.y;
}

// The world-space cursor tests use this, so a cursor exactly on an edge counts as outside.
bool Collider::ContainsPointStrict(glm::vec2 p) const
{
    const glm::vec2 c1 = WorldMinCorner();
    const glm::vec2 c2 = WorldMaxCorner();
    return c1.x < p.x && p.x < c2.x && c1.y < p.y && p.y < c2.y;
}

bool Collider::IntersectsSegment(glm::vec2 p, glm::vec2 q) const
{
    // Either endpoint inside settles it, and a zero-length segment outside the box can then only
    // miss.
    if (ContainsPoint(q) || ContainsPoint(p))
        return true;
    if (p == q)
        return false;
    // The segment runs q + t·d for t in [0, 1] and reaches p at t = 1.
    const glm::vec2 d = p - q;
    const glm::mat4& model = GetEntity()->transform.model;
    // Only the diagonal scale and the translation column are read, so a rotated box is tested as
    // if it were not rotated.
    const float scaleX = model[0][0], scaleY = model[1][1];
    const float translationX = model[3][0], translationY = model[3][1];
    float txMin, txMax, tyMin, tyMax;
    if (!SlabRange((center.x - size.x / 2) * scaleX + translationX, (center.x + size.x / 2) * scaleX + translationX,
                   q.x, d.x, txMin, txMax))
        return false;
    if (!SlabRange((center.y - size.y / 2) * scaleY + translationY, (center.y + size.y / 2) * scaleY + translationY,
                   q.y, d.y, tyMin, tyMax))
        return false;
    // The two per-axis ranges must share some t. Example: x gives [0.2, 0.6] and y gives [0.7,
    // 0.9], so no point lies in both slabs.
    if (txMax < tyMin || txMin > tyMax)
        return false;
    const float tmin = std::max(txMin, tyMin);
    const float tmax = std::min(txMax, tyMax);
    // A hit needs the shared range [tmin, tmax] to meet [0, 1], the stretch from q to p.
    return tmin <= 1.0f && tmax >= 0.0f && tmin <= tmax;
}

WorldBox GetWorldBox(const Collider& collider)
{
    const glm::vec2 c1 = collider.WorldMinCorner();
    const glm::vec2 c2 = collider.WorldMaxCorner();
    // Per-axis min and max keep left ≤ right and bottom ≤ top even when a negative scale flips the
    // corners.
    return {std::min(c1.x, c2.x), std::max(c1.x, c2.x), std::min(c1.y, c2.y), std::max(c1.y, c2.y)};
}

CollisionResult Collide(const Collider& a, const Collider& b)
{
    CollisionResult result;
    const WorldBox boxA = GetWorldBox(a);
    const WorldBox boxB = GetWorldBox(b);
    // Separated boxes return the default result: hit false, zero normal and zero depth.
    if (!(boxA.left <= boxB.right && boxA.bottom <= boxB.top && boxA.right >= boxB.left && boxA.top >= boxB.bottom))
        return result;
    result.hit = true;
    // Example: A spans x 0..4 and B spans 3..6, and both span y 0..10. Then overlapX is 1,
    // overlapY is 10 and depth is 1. B's centre 4.5 is greater than A's 2, so the normal is (-1,
    // 0, 0) and A is pushed left.
    const float overlapX = std::max(0.0f, std::min(boxA.right, boxB.right) - std::max(boxA.left, boxB.left));
    const float overlapY = std::max(0.0f, std::min(boxA.top, boxB.top) - std::max(boxA.bottom, boxB.bottom));
    result.depth = std::min(overlapX, overlapY);
    const glm::vec2 centreA = boxA.Centre();
    const glm::vec2 centreB = boxB.Centre();
    if (result.depth == overlapX)
        result.normal = {centreB.x > centreA.x ? -1.0f : 1.0f, 0.0f, 0.0f};
    // Checked second, so equal overlaps choose y.
    if (result.depth == overlapY)
        result.normal = {0.0f, centreB.y > centreA.y ? -1.0f : 1.0f, 0.0f};
    return result;
}

IPhysicsBody* FindPhysicsBody(const Entity* entity)
{
    for (Component* component : entity->components)
        if (auto* body = dynamic_cast<IPhysicsBody*>(component))
            return body;
    return nullptr;
}

std::vector<Collider*>& ColliderList() { return CurrentScene().colliders; }

uint64_t ColliderListVersion() { return CurrentScene().colliderListVersion; }

void AddToColliderList(Collider* collider)
{
    // The version is bumped so that holders of gridIndex values can tell the list changed.
    ++CurrentScene().colliderListVersion;
    ColliderList().push_back(collider);
}

void RemoveFromColliderList(Collider* collider)
{
    ++CurrentScene().colliderListVersion;
    std::vector<Collider*>& colliders = ColliderList();
    // Erase-remove drops every copy of the pointer. A pointer that is not in the list changes
    // nothing, but the version still rises.
    colliders.erase(std::remove(colliders.begin(), colliders.end(), collider), colliders.end());
}
