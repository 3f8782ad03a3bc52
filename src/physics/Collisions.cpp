#include "physics/Collisions.h"

#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "physics/Collider.h"
#include "physics/TilemapColliderComponent.h"

namespace {

bool Usable(const Collider* collider) { return collider->IsEnabled() && collider->GetEntity()->IsActive(); }

// Every ordered pair of bodies against solid boxes. A body takes half the depth
// against another body and all of it against a box without physics; a
// kinematic body is never pushed, and the other side takes everything.
void ResolveBodies()
{
    std::vector<Collider*>& colliders = ColliderList();
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider* a = colliders[i];
        if (a->isTrigger || !Usable(a))
            continue;
        IPhysicsBody* bodyA = FindPhysicsBody(a->GetEntity());
        if (!bodyA)
            continue;
        for (size_t j = 0; j < colliders.size(); ++j) {
            Collider* b = colliders[j];
            if (b == a || b->isTrigger || !Usable(b))
                continue;
            const CollisionResult r = a->Collide(b);
            if (!r.hit)
                continue;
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
        }
    }
}

// Every usable box against every other usable trigger, both told, every frame
// while they overlap.
void ReportTriggers()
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
    ResolveBodies();
    ReportTriggers();
}
