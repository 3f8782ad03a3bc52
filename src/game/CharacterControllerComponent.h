// The player's controller, on "PlayerCharacter" next to its physics body, box
// collider and voice: the movement keys become the body's velocity (with the
// walk animation while moving), Space pulls the game window over the player,
// the EMF radar beeps while the detector window is open, and trigger contacts
// bring ghost hits, respawn points and the win trigger.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class AudioComponent;
class Entity;

class CharacterControllerComponent : public Component {
public:
    // Hit count at which the lose screen is shown.
    static constexpr int kLosingHits = 6;
    // Seconds each walk frame stays up (clips carry no frame time of their own).
    static constexpr float kWalkFrameSeconds = 0.125f;
    // Walking into the edge of a wall that blocks no more than this much of
    // the box across the way he goes, the player slides round it.
    static constexpr float kCornerReach = 0.375f;
    // The grid on which corners and free places are looked for: one texel.
    static constexpr float kProbeStep = 1.0f / 16.0f;
    // How far a player found inside a wall may be moved out of it.
    static constexpr float kFreeingReach = 2.0f;

    bool crackInitialised = false;
    bool isInvulnerable = false; // while set, triggers do nothing (the I debug key)
    float beepInterval = 1.0f;
    float beepTimer = 0.0f;
    AudioComponent* radarVoice = nullptr; // on the entity "Audio" that Start makes
    glm::vec3 respawnPosition{0.0f};
    // Written here only: a ghost's touch adds one, ResetHits clears it.
    int32_t hitCount = 0;
    float moveSpeed = 5.0f; // world units per second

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
    // ghost is, the crack sounds, the ghost goes away, and the sixth hit
    // raises GameEvents::playerLost (the lose screen).
    void TakeGhostHit(Entity* ghost);
    // No hits, and the screen crack healed (module entries and restarts).
    void ResetHits();
    // The screen crack the hits give (CrackProgressFor).
    float CrackProgress() const;

    // Before the frame's bodies move: the movement keys' presses since the
    // last polling, each for as long as it lasted, become the body's
    // velocity for this frame (speed x the time each direction was held),
    // turned round a wall's corner where it would stop him, and a player
    // found inside a wall is first moved to the nearest free place.
    void Steer();
    // Not steering this frame: the next steering starts afresh, so keys held
    // meanwhile (in the menus) move nothing.
    void StopSteering();

private:
    void SetUpCrackOnce();
    glm::vec2 HeldMove(double from, double to) const;
    glm::vec2 AroundCorners(glm::vec2 move) const;
    void FreeFromWalls();
    void Move();
    void AnimateWalk(bool moving);
    void BeepRadar();
    void Recentre();
    void CrackAtGhost(Entity* ghost);

    bool warnedNoPhysics = false;
    bool steered = false;
    double steeredUntil = 0.0; // the input time the last steering covered
    glm::vec3 lastPosition{0.0f}; // at the previous update, to tell walking from pushing a wall
};

// The controller that started last (GameSlots::playerController); null when
// it has been destroyed.
CharacterControllerComponent* PlayerController();

// The frame loop's steering step: the started controller steers while its
// entity is active and the component enabled.
void SteerPlayer();
