/*
 * Keeps tile-map colliders in the current scene's list and stores tiles as centre and size, while
 * the scene file holds min and max corners. World copies of the tiles are cached and compared byte
 * for byte against the entity's model matrix. ResolveAgainstTiles refreshes that cache, then walks
 * the world tiles in order: it pushes the box out of each overlap, re-reads the box after every
 * push, and trims a non-kinematic body's velocity into the tile.
 */
#include "physics/TilemapColliderComponent.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "ecs/JsonReaders.h"
#include "physics/Collider.h"
#include "physics/PhysicsComponent.h"
#include "ecs/Scene.h"

namespace {

std::vector<TilemapColliderComponent*>& MutableList() { return CurrentScene().tilemapColliders; }

// Uses only the x and y rows of the matrix, with the point's z taken as 0 and w as 1; the
// perspective row is ignored.
glm::vec2 ThroughModel(const glm::mat4& model, glm::vec2 p)
{
    return {model[0][0] * p.x + model[1][0] * p.y + model[3][0], model[0][1] * p.x + model[1][1] * p.y + model[3][1]};
}

} // namespace

const std::vector<TilemapColliderComponent*>& TilemapColliderList() { return MutableList(); }

TilemapColliderComponent::~TilemapColliderComponent()
{
    auto& list = MutableList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TilemapColliderComponent::OnAdd() { MutableList().push_back(this); }

void TilemapColliderComponent::to_json(nlohmann::json& out) const
{
    // Turns centre and size back into corners. Example: tile (1, 2, 4, 2) is written as min (-1,
    // 1) and max (3, 3).
    out["componentName"] = "TilemapCollider";
    out["enabled"] = enabled;
    nlohmann::json list = nlohmann::json::array();
    for (const glm::vec4& t : tiles)
        list.push_back({{"min", {{"x", t.x - t.z / 2}, {"y", t.y - t.w / 2}}},
                        {"max", {{"x", t.x + t.z / 2}, {"y", t.y + t.w / 2}}}});
    out["tiles"] = list;
}

void TilemapColliderComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    if (!HasKey(in, "tiles"))
        return;
    // The old tiles are replaced only when "tiles" is present; without it they are kept.
    tiles.clear();
    for (const nlohmann::json& element : in.at("tiles")) {
        glm::vec2 min{-0.5f, -0.5f};
        glm::vec2 max{0.5f, 0.5f};
        ReadVec2(element, "min", min);
        ReadVec2(element, "max", max);
        // Example: min (0, 0) and max (2, 1) give centre (1, 0.5) and size (2, 1).
        tiles.emplace_back((min + max) * 0.5f, max - min);
    }
    // New tiles need new world copies even if the entity never moves.
    cachedMatrix = glm::mat4(0.0f);
}

// Maps two opposite corners through the model matrix. The midpoint becomes the centre and the
// absolute difference the size, so a mirrored or negative scale still gives a positive size, and a
// rotated map becomes the box spanned by those two corners. It needs a non-null entity.
void TilemapColliderComponent::RebuildWorldTiles()
{
    const glm::mat4& model = entity->transform.model;
    worldTiles.clear();
    worldTiles.reserve(tiles.size());
    for (const glm::vec4& t : tiles) {
        const glm::vec2 a = ThroughModel(model, {t.x - t.z / 2, t.y - t.w / 2});
        const glm::vec2 b = ThroughModel(model, {t.x + t.z / 2, t.y + t.w / 2});
        worldTiles.emplace_back((a + b) * 0.5f, glm::abs(b - a));
    }
    ++rebuildCount;
}

const std::vector<glm::vec4>& TilemapColliderComponent::CurrentWorldTiles()
{
    const glm::mat4& model = entity->transform.model;
    // A byte comparison, so values that compare equal but differ in bits, such as -0.0 and 0.0,
    // still cause a rebuild.
    if (std::memcmp(&model, &cachedMatrix, sizeof(glm::mat4)) != 0) {
        RebuildWorldTiles();
        cachedMatrix = model;
    }
    return worldTiles;
}

bool TilemapColliderComponent::ResolveAgainstTiles(Collider& box)
{
    if (box.isTrigger)
        return false;
    // Called for its side effect of bringing worldTiles up to date with the map's current matrix.
    CurrentWorldTiles();
    Entity* mover = box.GetEntity();
    IPhysicsBody* body = FindPhysicsBody(mover);
    // Null when no body is found, or when the body is not a PhysicsComponent; in both cases no
    // velocity is trimmed.
    auto* physics = dynamic_cast<PhysicsComponent*>(body);
    WorldBox b = GetWorldBox(box);
    std::vector<CollisionResult> contacts;
    for (const glm::vec4& t : worldTiles) {
        const float hw = t.z / 2, hh = t.w / 2;
        // The comparisons include equality, so a tile the box only touches is kept as a contact
        // with depth 0 and gets no push.
        if (!(b.left <= t.x + hw && b.bottom <= t.y + hh && b.right >= t.x - hw && b.top >= t.y - hh))
            continue;
        const float overlapX = std::max(0.0f, std::min(b.right, t.x + hw) - std::max(b.left, t.x - hw));
        const float overlapY = std::max(0.0f, std::min(b.top, t.y + hh) - std::max(b.bottom, t.y - hh));
        CollisionResult r;
        r.hit = true;
        // Example: overlap 0.3 on x and 0.1 on y gives depth 0.1 along y. The normal points away
        // from the tile's side of the box centre, so a tile above the centre pushes the box down
        // (-1).
        r.depth = std::min(overlapX, overlapY);
        if (r.depth == overlapX)
            r.normal = {t.x > (b.left + b.right) / 2 ? -1.0f : 1.0f, 0.0f, 0.0f};
        // Checked second, so equal overlaps choose y.
        if (r.depth == overlapY)
            r.normal = {0.0f, t.y > (b.bottom + b.top) / 2 ? -1.0f : 1.0f, 0.0f};
        if (r.depth > 0.0f) {
            mover->transform.SetWorldPosition(mover->transform.WorldPosition() + r.normal * r.depth);
            // Re-read so the next tile is tested against the moved box.
            b = GetWorldBox(box);
        }
        // Only a push stops, and only the part running into the tile:
        // stopping it all would end a long frame's later steps along a wall
        // it merely touches.
        if (physics && !physics->isKinematic && r.depth > 0.0f) {
            const glm::vec2 n(r.normal);
            // Example: velocity (2, -3) against normal (0, 1) gives into = -3, so the velocity
            // becomes (2, 0) and the body keeps sliding along the floor.
            const float into = glm::dot(physics->velocity, n);
            if (into < 0.0f)
                physics->velocity -= into * n;
        }
        contacts.push_back(r);
    }
    // Replaced even when empty, so a box clear of every tile loses its old contacts.
    box.contacts = std::move(contacts);
    return !box.contacts.empty();
}
