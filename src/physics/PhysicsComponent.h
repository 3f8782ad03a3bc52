// A moving body: a velocity the frame loop integrates into its entity's world
// position before the collision pass. Every one joins the scene's list when
// it is added and leaves it when it is destroyed.
#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"
#include "physics/Collider.h"

class PhysicsComponent : public Component, public IPhysicsBody {
public:
    // A kinematic body is never pushed by other bodies and keeps its velocity
    // when it meets a wall (walls still push it out).
    bool isKinematic = true;
    glm::vec2 velocity{0.0f}; // world units per second

    ~PhysicsComponent() override;
    bool IsKinematic() const override { return isKinematic; }

    void OnAdd() override;
    void to_json(nlohmann::json& out) const override;
    // "enabled", then "isKinematic".
    void from_json(const nlohmann::json& in) override;
};

// Every physics component, in creation order.
const std::vector<PhysicsComponent*>& PhysicsList();
