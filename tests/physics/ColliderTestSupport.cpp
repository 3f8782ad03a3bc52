/*
 * Implements the collider test helpers. Each HookRecorder hook appends "<hook> <entity name>" to
 * one static list that every recorder shares, so tests can check the order of hooks across
 * entities. SetUp and TearDown empty that list and clear the scene, so each test starts with no
 * colliders and no recorded hooks.
 */
#include "ColliderTestSupport.h"

#include "physics/CursorEvents.h"

void HookRecorder::Record(const char* hook) { events.push_back(std::string(hook) + " " + entity->name); }
// Besides its line in the shared list, each recorder keeps its own contacts and trigger partners
// for tests that inspect them.
void HookRecorder::OnCollision(const CollisionResult& contact)
{
    Record("Collision");
    contacts.push_back(contact);
}
void HookRecorder::OnCollisionCursorEnter(Collider*) { Record("Enter"); }
void HookRecorder::OnCollisionCursorOver(Collider*) { Record("Over"); }
void HookRecorder::OnCollisionCursorExit(Collider*) { Record("Exit"); }
void HookRecorder::OnTrigger(Collider* other)
{
    Record("Trigger");
    triggers.push_back(other);
}
void HookRecorder::OnTriggerCursorEnter(Collider*) { Record("TriggerEnter"); }
void HookRecorder::OnTriggerCursorOver(Collider*) { Record("TriggerOver"); }
void HookRecorder::OnTriggerCursorExit(Collider*) { Record("TriggerExit"); }

void ColliderTest::SetUp()
{
    ClearScene();
    HookRecorder::events.clear();
}

void ColliderTest::TearDown()
{
    ClearScene();
    HookRecorder::events.clear();
}

// The position's z is 0 and the scale's z is 1; the transform is recalculated before the
// components are added.
SquareColliderComponent* ColliderTest::MakeBox(const std::string& name, glm::vec2 position, glm::vec2 scale)
{
    Entity* entity = CreateEntity(name);
    entity->transform.position = {position, 0.0f};
    entity->transform.scale = {scale, 1.0f};
    entity->transform.RecalculateTransform();
    SquareColliderComponent* box = AddComponent<SquareColliderComponent>(entity);
    // The recorder is added after the collider, on the same entity, so the hooks it receives are
    // named after that entity.
    AddComponent<HookRecorder>(entity);
    return box;
}

StandInBody* ColliderTest::AddBody(SquareColliderComponent* box, bool kinematic)
{
    StandInBody* body = AddComponent<StandInBody>(box->GetEntity());
    body->kinematic = kinematic;
    return body;
}
