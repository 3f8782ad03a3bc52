// A ghost: it follows the player once he comes within sight, or patrols back
// and forth between two points, and shows only while the EMF detector is
// near: its sprite within the red range, its haze within the yellow range,
// nothing beyond. The zapper stuns it for a while; touching the player removes
// it until its module is reset.
#pragma once
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class GhostParticle;
class SpriteComponent;
class SquareColliderComponent;

class GhostComponent : public Component {
public:
    std::string ghostType;   // "Follow" or "Patrol"; anything else stands still
    float ghostSpeed = 0.0f; // Follow: units per second; Patrol: seconds per leg
    float stunLifetime = 0.0f;
    float stunAlpha = 0.0f;
    float redAlpha = 0.0f;
    float yellowAlpha = 0.0f;
    float greenAlpha = 0.0f;
    float sightRange = 0.0f;
    Entity* pointA = nullptr;
    Entity* pointB = nullptr;

    glm::vec3 startPosition{0.0f};
    float patrolTime = 0.0f;
    bool stunned = false;
    float stunTimer = 0.0f;
    SpriteComponent* sprite = nullptr;
    SquareColliderComponent* collider = nullptr;

    void Start() override;
    void Update() override;
    void Reset() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;

    // Freezes the ghost and its haze and makes it harmless for stunLifetime.
    void Stun();
    // Sprite and haze by the player's distance and the detector's ranges.
    void UpdateVisibility();

    GhostParticle* Haze() const { return haze; }

private:
    // Start runs before the scene values and the transform are read, so the
    // start position, the sibling components and the haze are taken here, on
    // the first Update, Reset or stun.
    void Begin();
    void Follow(const Entity& player);
    void Patrol();
    void Hide();
    // Whether the player and the detector are there; warns once when not.
    bool HasPlayerAndTools();

    bool begun = false;
    bool standStill = false; // a patrol that cannot move
    bool warnedMissing = false;
    GhostParticle* haze = nullptr;
};

void StunGhost(GhostComponent* ghost);
void UpdateGhostVisibility(GhostComponent* ghost);
