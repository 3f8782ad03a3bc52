// The outcome of testing two boxes, and the contact record the body pass hands
// to OnCollision.
#pragma once
#include <glm/glm.hpp>

class Collider;

struct CollisionResult {
    bool hit = false;
    // Points from the other box towards this one: (±1, 0, 0) or (0, ±1, 0).
    glm::vec3 normal{0.0f};
    // Overlap along the normal's axis.
    float depth = 0.0f;

    // Filled by the body pass only, as seen from the entity that receives
    // OnCollision: the other collider, how much of the depth each side took
    // and where each entity was moved.
    Collider* other = nullptr;
    float share = 0.0f;
    float otherShare = 0.0f;
    glm::vec3 position{0.0f};
    glm::vec3 otherPosition{0.0f};
};
