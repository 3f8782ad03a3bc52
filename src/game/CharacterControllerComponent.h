// The player's controller, on "PlayerCharacter" next to its physics body, box
// collider and voice: the movement keys become the body's velocity (with the
// walk animation while moving), Space pulls the game window over the player,
// the EMF radar beeps while the detector window is open, and trigger contacts
// bring ghost hits, respawn points and the win trigger.
#pragma once
#include <functional>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class AudioComponent;
class Entity;

// The process-wide player-collision flag: while false the player's box
// collider is disabled and it walks through walls (the C debug key). Every
// controller's Start sets it true again.
extern bool playerCollisionEnabled;

// What the EMF detector's lamps show; the radar beeps faster the nearer a ghost.
struct EmfLights {
    bool red = false;
    bool yellow = false;
};

// The controller's seams to parts of the game that fill them when they exist:
// which trigger entities are ghosts and respawn points, how the lose screen
// is shown and what the EMF lamps show. An empty hook means
// "no such thing in this game yet": nothing happens through it.
struct CharacterControllerHooks {
    std::function<bool(const Entity*)> isGhost;
    // True (with the point) when the entity is a respawn point.
    std::function<bool(const Entity*, glm::vec3&)> respawnPoint;
    std::function<void()> showLoseScreen;
    std::function<EmfLights()> emfLights;
};
CharacterControllerHooks& ControllerHooks();

class CharacterControllerComponent : public Component {
public:
    // Hit count at which the lose screen is shown.
    static constexpr int kLosingHits = 6;
    // Seconds each walk frame stays up (clips carry no frame time of their own).
    static constexpr float kWalkFrameSeconds = 0.125f;

    bool crackInitialised = false;
    bool isInvulnerable = false; // while set, triggers do nothing (the I debug key)
    float beepInterval = 1.0f;
    float beepTimer = 0.0f;
    AudioComponent* radarVoice = nullptr; // on the entity "Audio" that Start makes
    glm::vec3 respawnPosition{0.0f};
    int32_t hitCount = 0;
    float moveSpeed = 5.0f; // world units per second
    float redEmf = 0.0f;
    float yellowEmf = 0.0f;

    ~CharacterControllerComponent() override;

    void Start() override;
    void Update() override;
    // Back to the respawn point.
    void Reset() override;
    void OnDestroy() override;
    void OnTrigger(Collider* other) override;
    void to_json(nlohmann::json& out) const override;
    // "enabled", "moveSpeed".
    void from_json(const nlohmann::json& in) override;

    // A ghost touched the player: one more hit, the screen cracks where the
    // ghost is, the crack sounds, the ghost goes away, and the sixth hit shows
    // the lose screen.
    void TakeGhostHit(Entity* ghost);

private:
    void SetUpCrackOnce();
    void Move();
    void AnimateWalk(bool moving);
    void BeepRadar();
    void Recentre();
    void CrackAtGhost(Entity* ghost);

    bool warnedNoPhysics = false;
    glm::vec3 lastPosition{0.0f}; // at the previous update, to tell walking from pushing a wall
};

// The controller that started last; null when it has been destroyed.
CharacterControllerComponent* PlayerController();
