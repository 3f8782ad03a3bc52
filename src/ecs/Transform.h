// Local position, scale and z rotation of an entity and its local-to-world
// model matrix (glm, column-major: translation in elements 12, 13, 14).
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

class Entity;

struct Transform {
    Entity* entity = nullptr; // owner, set by the entity's constructor
    glm::vec3 position{0.0f};  // relative to the parent
    glm::vec3 scale{1.0f};
    float rotation = 0.0f;     // radians about z
    glm::mat4 model{1.0f};

    // model = parent's model × T × R × S, then the same for every child. Call it
    // after changing position, rotation or scale: the matrix is never lazy.
    void RecalculateTransform();
    // Moves the entity so that its world position is `point` (converted into
    // the parent's space), then recalculates the subtree.
    void SetWorldPosition(const glm::vec3& point);
    glm::vec3 WorldPosition() const { return glm::vec3(model[3]); }
};

// Counts RecalculateTransform calls over the whole process: whoever keeps
// world positions of its own (the collision broadphase) sees that something moved.
uint64_t TransformChangeCount();
