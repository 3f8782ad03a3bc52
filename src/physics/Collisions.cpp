#include "physics/Collisions.h"

#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "ecs/Transform.h"
#include "physics/Collider.h"
#include "physics/ColliderGrid.h"
#include "physics/PhysicsState.h"
#include "physics/TilemapColliderComponent.h"

void PassGrid::Build()
{
    grid.Build(ColliderList());
    Stamp();
}

void PassGrid::Stamp()
{
    transformCount = TransformChangeCount();
    listVersion = ColliderListVersion();
}

void PassGrid::Refresh()
{
    if (transformCount != TransformChangeCount() || listVersion != ColliderListVersion())
        Build();
}

namespace {

bool Usable(const Collider* collider) { return collider->IsEnabled() && collider->GetEntity()->IsActive(); }

PassGrid& Grid() { return Physics().grid; }

// True when the grid changed under the pass (cells of moved boxes, or built
// again): the first box's remaining candidates must be asked for again.
bool ResolvePair(Collider* a, IPhysicsBody* bodyA, Collider* b, const CollisionResult& r, PassGrid* grid)
{
    Entity* entityA = a->GetEntity();
    Entity* entityB = b->GetEntity();
    IPhysicsBody* bodyB = FindPhysicsBody(entityB);
    float shareA = bodyB ? r.depth / 2 : r.depth;
    float shareB = bodyB ? r.depth / 2 : 0.0f;
    if (bodyA->IsKinematic()) {
        shareA = 0.0f;
        shareB = r.depth;
    }
    // Checked last, so it wins when both bodies are kinematic.
    if (bodyB && bodyB->IsKinematic()) {
        shareA = r.depth;
        shareB = 0.0f;
    }
    entityA->transform.SetWorldPosition(entityA->transform.WorldPosition() + r.normal * shareA);
    entityB->transform.SetWorldPosition(entityB->transform.WorldPosition() - r.normal * shareB);
    bool changed = false;
    if (grid) {
        // Our own moves: only these two subtrees changed.
        changed = grid->grid.EntityMoved(entityA);
        changed = grid->grid.EntityMoved(entityB) || changed;
        grid->Stamp();
    }

    CollisionResult contact = r;
    contact.other = b;
    contact.share = shareA;
    contact.otherShare = shareB;
    contact.position = entityA->transform.WorldPosition();
    contact.otherPosition = entityB->transform.WorldPosition();
    NotifyCollision(entityA, contact);

    CollisionResult mirrored = r;
    mirrored.normal = -r.normal;
    mirrored.other = a;
    mirrored.share = shareB;
    mirrored.otherShare = shareA;
    mirrored.position = contact.otherPosition;
    mirrored.otherPosition = contact.position;
    NotifyCollision(entityB, mirrored);
    if (grid && (grid->transformCount != TransformChangeCount() || grid->listVersion != ColliderListVersion())) {
        grid->Build();
        changed = true;
    }
    return changed;
}

bool IsSolidBody(Collider* a, IPhysicsBody*& body)
{
    if (a->isTrigger || !Usable(a))
        return false;
    body = FindPhysicsBody(a->GetEntity());
    return body != nullptr;
}

// Every ordered pair of bodies against solid boxes. A body takes half the depth
// against another body and all of it against a box without physics; a
// kinematic body is never pushed, and the other side takes everything.
void ResolveBodiesPairLoop()
{
    std::vector<Collider*>& colliders = ColliderList();
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider* a = colliders[i];
        IPhysicsBody* bodyA = nullptr;
        if (!IsSolidBody(a, bodyA))
            continue;
        for (size_t j = 0; j < colliders.size(); ++j) {
            Collider* b = colliders[j];
            if (b == a || b->isTrigger || !Usable(b))
                continue;
            const CollisionResult r = a->Collide(b);
            if (r.hit)
                ResolvePair(a, bodyA, b, r, nullptr);
        }
    }
}

// The same pairs in the same order, the second box taken only from the grid
// cells around the first. After every hit the first box has moved, so its
// remaining candidates are asked for again.
void ResolveBodiesOnGrid()
{
    std::vector<Collider*>& colliders = ColliderList();
    PassGrid& grid = Grid();
    grid.Build();
    std::vector<uint32_t>& candidates = Physics().bodyCandidates;
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider* a = colliders[i];
        IPhysicsBody* bodyA = nullptr;
        if (!IsSolidBody(a, bodyA))
            continue;
        grid.Refresh();
        grid.grid.Query(GetWorldBox(*a), -1, candidates);
        for (size_t k = 0; k < candidates.size(); ++k) {
            const uint32_t j = candidates[k];
            if (j >= colliders.size())
                break;
            Collider* b = colliders[j];
            if (b == a || b->isTrigger || !Usable(b))
                continue;
            const CollisionResult r = a->Collide(b);
            if (!r.hit)
                continue;
            if (!ResolvePair(a, bodyA, b, r, &grid))
                continue;
            grid.grid.Query(GetWorldBox(*a), j, candidates);
            k = static_cast<size_t>(-1); // the loop's ++k starts the new list at 0
        }
    }
}

// Every usable box against every other usable trigger, both told, every frame
// while they overlap.
void ReportTriggersPairLoop()
{
    std::vector<Collider*>& colliders = ColliderList();
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider* a = colliders[i];
        if (!Usable(a))
            continue;
        for (size_t j = 0; j < colliders.size(); ++j) {
            Collider* b = colliders[j];
            if (b == a || !b->isTrigger || !Usable(b))
                continue;
            if (!a->Collide(b).hit)
                continue;
            NotifyTrigger(a->GetEntity(), b);
            NotifyTrigger(b->GetEntity(), a);
        }
    }
}

void ReportTriggersOnGrid()
{
    std::vector<Collider*>& colliders = ColliderList();
    // The body pass left the grid up to date unless something it was not
    // told of moved since.
    PassGrid& grid = Grid();
    grid.Refresh();
    std::vector<uint32_t>& candidates = Physics().triggerCandidates;
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider* a = colliders[i];
        if (!Usable(a))
            continue;
        grid.Refresh();
        grid.grid.Query(GetWorldBox(*a), -1, candidates);
        for (size_t k = 0; k < candidates.size(); ++k) {
            const uint32_t j = candidates[k];
            if (j >= colliders.size())
                break;
            Collider* b = colliders[j];
            if (b == a || !b->isTrigger || !Usable(b))
                continue;
            if (!a->Collide(b).hit)
                continue;
            NotifyTrigger(a->GetEntity(), b);
            NotifyTrigger(b->GetEntity(), a);
            // A callback may have moved boxes or changed the list.
            if (grid.transformCount != TransformChangeCount() || grid.listVersion != ColliderListVersion()) {
                grid.Build();
                grid.grid.Query(GetWorldBox(*a), j, candidates);
                k = static_cast<size_t>(-1);
            }
        }
    }
}

} // namespace

void ResolveTileMaps()
{
    const std::vector<TilemapColliderComponent*>& maps = TilemapColliderList();
    std::vector<Collider*>& colliders = ColliderList();
    for (size_t m = 0; m < maps.size(); ++m) {
        TilemapColliderComponent* map = maps[m];
        if (!map->enabled || !map->entity->IsActive())
            continue;
        for (size_t i = 0; i < colliders.size(); ++i) {
            Collider* box = colliders[i];
            if (box->isTrigger || !box->IsEnabled() || !FindPhysicsBody(box->GetEntity()))
                continue;
            map->ResolveAgainstTiles(*box);
        }
    }
}

void NotifyCollision(Entity* entity, const CollisionResult& contact)
{
    for (size_t i = 0; i < entity->components.size(); ++i)
        if (Component* component = entity->components[i])
            component->OnCollision(contact);
}

void UpdateCollisions()
{
    ResolveTileMaps();
    if (Physics().useBroadphase) {
        ResolveBodiesOnGrid();
        ReportTriggersOnGrid();
    } else {
        ResolveBodiesPairLoop();
        ReportTriggersPairLoop();
    }
}

void SetCollisionBroadphase(bool on) { Physics().useBroadphase = on; }
