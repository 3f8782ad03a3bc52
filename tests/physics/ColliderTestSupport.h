// Entities with box colliders for the collider tests, a stand-in physics body
// and a component that records the collision and cursor hooks it receives.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "physics/Collider.h"
#include "physics/SquareColliderComponent.h"

// The body the collision pass reads; PhysicsComponent is the game's own.
class StandInBody : public Component, public IPhysicsBody {
public:
    bool kinematic = false;
    bool IsKinematic() const override { return kinematic; }
};

// "<hook> <entity name>" lines for every hook it receives, shared by all recorders.
class HookRecorder : public Component {
public:
    static inline std::vector<std::string> events;
    std::vector<CollisionResult> contacts;
    std::vector<Collider*> triggers;
    void OnCollision(const CollisionResult& contact) override;
    void OnCollisionCursorEnter(Collider* c) override;
    void OnCollisionCursorOver(Collider* c) override;
    void OnCollisionCursorExit(Collider* c) override;
    void OnTrigger(Collider* other) override;
    void OnTriggerCursorEnter(Collider* c) override;
    void OnTriggerCursorOver(Collider* c) override;
    void OnTriggerCursorExit(Collider* c) override;

private:
    void Record(const char* hook);
};

// Destroys every root entity it made at the end of each test, so the collider
// list starts empty.
class ColliderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A root entity at `position` (scale `scale`) with a box collider and a recorder.
    SquareColliderComponent* MakeBox(const std::string& name, glm::vec2 position, glm::vec2 scale = {1, 1});
    StandInBody* AddBody(SquareColliderComponent* box, bool kinematic);
    static glm::vec3 Position(const Collider* box) { return box->GetEntity()->transform.WorldPosition(); }
};
