/*
 * Runs each ghost frame by frame. Update first calls Begin to take the start position and the
 * sibling components once. It hides the ghost while the player or the detector is missing, counts
 * down a stun, moves the ghost by Follow or Patrol and finally sets its visibility from the planar
 * distance to the player. Stun, Reset and UpdateVisibility also call Begin first, so they work
 * before the first Update; StunGhost and UpdateGhostVisibility pass to them and ignore null.
 */
#include "game/GhostComponent.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include "base/FrameState.h"
#include "base/Log.h"
#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "game/CharacterControllerComponent.h"
#include "game/ToolsComponent.h"
#include "physics/SquareColliderComponent.h"
#include "render/AnimationComponent.h"
#include "game/GhostParticle.h"
#include "render/Sprite.h"

namespace {

// The float clip's two poses, slow enough to read as drifting.
constexpr float kFloatFrameSeconds = 0.4f;

// Distance in x and y only; z is ignored, so a ghost at another depth still counts as near.
float PlanarDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a) - glm::vec2(b)); }

// A null sprite is skipped; otherwise the colour goes back to white and only the alpha varies.
void ShowSprite(SpriteComponent* sprite, bool shown, float alpha)
{
    if (!sprite)
        return;
    sprite->SetEnabled(shown);
    sprite->material.SetVec3("Color", glm::vec3(1.0f));
    sprite->material.SetFloat("Alpha", alpha);
}

Entity* PlayerEntity()
{
    CharacterControllerComponent* controller = PlayerController();
    return controller ? controller->entity : nullptr;
}

} // namespace

void GhostComponent::Start()
{
    patrolTime = 0.0f;
    stunned = false;
    stunTimer = 0.0f;
    begun = false;
}

void GhostComponent::Begin()
{
    if (begun)
        return;
    begun = true;
    startPosition = entity->transform.WorldPosition();
    sprite = GetComponent<SpriteComponent>(entity);
    collider = GetComponent<SquareColliderComponent>(entity);
    haze = GetGhostParticle(entity);
    if (!haze)
        haze = AddGhostParticle(entity);
    if (haze)
        haze->enlarged = false;
    if (AnimationComponent* floating = GetComponent<AnimationComponent>(entity))
        if (floating->clip.frameCount > 0 && !floating->playing) {
            floating->clip.frameDuration = kFloatFrameSeconds;
            floating->Play(true);
        }
    if (ghostType == "Patrol") {
        const char* fault = nullptr;
        // A patrol without both points, or with a speed that is zero, negative, NaN or infinite,
        // is marked standStill and warned about once, because Patrol divides by ghostSpeed and
        // reads both points.
        if (!pointA || !pointB)
            fault = "needs both patrol points";
        else if (!(ghostSpeed > 0.0f) || !std::isfinite(ghostSpeed))
            fault = "needs a ghostSpeed above 0";
        if (fault) {
            standStill = true;
            Warning("Ghost \"" + entity->name + "\" " + fault + "; it stands still.");
        }
    }
}

bool GhostComponent::HasPlayerAndTools()
{
    if (PlayerEntity() && ActiveTools())
        return true;
    // The warning is given once per ghost; the check itself still runs every frame.
    if (!warnedMissing) {
        warnedMissing = true;
        Warning("Ghost \"" + entity->name + "\" has no " +
                (PlayerEntity() ? "ToolsComponent" : "started character controller") +
                " in the scene; it stands still, hidden.");
    }
    return false;
}

void GhostComponent::Update()
{
    Begin();
    if (!HasPlayerAndTools()) {
        Hide();
        return;
    }
    const float dt = static_cast<float>(Frame().deltaTime);
    // While stunned the collider is kept off. Once stunTimer reaches stunLifetime, the ghost
    // unfreezes its haze, shows at stunAlpha and moves again in this same frame.
    if (stunned) {
        if (collider)
            collider->SetEnabled(false);
        stunTimer += dt;
        if (stunTimer >= stunLifetime) {
            stunned = false;
            if (haze)
                haze->frozen = false;
            ShowSprite(sprite, true, stunAlpha);
            if (collider)
                collider->SetEnabled(true);
            stunTimer = 0.0f;
        }
    }
    if (!stunned) {
        if (collider)
            collider->SetEnabled(true);
        // Any other ghostType, or a patrol marked standStill, does not move.
        if (ghostType == "Follow")
            Follow(*PlayerEntity());
        else if (ghostType == "Patrol" && !standStill)
            Patrol();
    }
    UpdateVisibility();
}

void GhostComponent::Follow(const Entity& player)
{
    const glm::vec3 here = entity->transform.WorldPosition();
    const glm::vec3 target = player.transform.WorldPosition();
    const float d = PlanarDistance(here, target);
    // Moves only while the player is within sightRange; the haze widens every frame, whatever the
    // distance.
    if (d < sightRange) {
        const float step = static_cast<float>(Frame().deltaTime) * ghostSpeed;
        glm::vec2 next(target);
        // A step that would overshoot lands on the player. For example, at d = 2 with speed 3 and
        // dt 0.1, the ghost moves 0.3 units toward him; at d = 0.2 it lands on him. The result
        // takes the player's z.
        if (step < d && d != 0.0f)
            next = glm::vec2(here) + (glm::vec2(target) - glm::vec2(here)) / d * step;
        entity->transform.SetWorldPosition(glm::vec3(next, target.z));
    }
    if (haze)
        haze->enlarged = true;
}

void GhostComponent::Patrol()
{
    const float pi = glm::pi<float>();
    // b eases from 0 at pointA to 1 at pointB over ghostSpeed seconds, then back over the next
    // ghostSpeed. With ghostSpeed 2 and patrolTime 1, the sine's argument is 0, so b = 0.5 and the
    // ghost is halfway.
    const float b = 0.5f + 0.5f * std::sin(pi * std::fmod(patrolTime, 2.0f * ghostSpeed) / ghostSpeed - pi / 2.0f);
    const glm::vec3 a = pointA->transform.WorldPosition();
    const glm::vec3 c = pointB->transform.WorldPosition();
    const glm::vec2 place = glm::vec2(a) + (glm::vec2(c) - glm::vec2(a)) * b;
    entity->transform.SetWorldPosition(glm::vec3(place, entity->transform.WorldPosition().z));
    patrolTime += static_cast<float>(Frame().deltaTime);
}

void GhostComponent::Hide()
{
    if (sprite)
        sprite->SetEnabled(false);
    if (haze)
        haze->visible = false;
}

void GhostComponent::UpdateVisibility()
{
    Begin();
    // A stunned ghost shows its sprite at stunAlpha whatever the distance, and its haze keeps its
    // last visibility.
    if (stunned) {
        ShowSprite(sprite, true, stunAlpha);
        return;
    }
    Entity* player = PlayerEntity();
    ToolsComponent* tools = ActiveTools();
    if (!player || !tools) {
        Hide();
        return;
    }
    const float d = PlanarDistance(entity->transform.WorldPosition(), player->transform.WorldPosition());
    if (haze)
        haze->visible = false;
    // The red range (inclusive) shows sprite and haze; inside the yellow range (exclusive), only
    // the haze shows, with the sprite off; beyond that, nothing shows. With red 2 and yellow 5, d
    // = 2 shows both, d = 4 shows the haze and d = 5 shows neither.
    if (d <= tools->redEmfRange) {
        ShowSprite(sprite, true, redAlpha);
        if (haze)
            haze->visible = true;
    } else if (d < tools->yellowEmfRange) {
        ShowSprite(sprite, false, yellowAlpha);
        if (haze)
            haze->visible = true;
    } else {
        ShowSprite(sprite, false, greenAlpha);
    }
}

void GhostComponent::Stun()
{
    Begin();
    stunned = true;
    if (haze)
        haze->frozen = true;
    stunTimer = 0.0f;
    if (collider)
        collider->SetEnabled(false);
    UpdateVisibility();
}

void GhostComponent::Reset()
{
    Begin();
    patrolTime = 0.0f;
    entity->transform.SetWorldPosition(startPosition);
    stunned = false;
    stunTimer = 0.0f;
    // A ghost reset mid-stun would otherwise keep its haze frozen.
    if (haze)
        haze->frozen = false;
    if (collider)
        collider->SetEnabled(true);
    if (!entity->ActiveSelf)
        entity->SetActive(true);
    UpdateVisibility();
}

void GhostComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "GhostComponent";
    out["enabled"] = enabled;
    out["ghostType"] = ghostType;
    out["ghostSpeed"] = ghostSpeed;
    out["stunLifetime"] = stunLifetime;
    out["stunAlpha"] = stunAlpha;
    out["redAlpha"] = redAlpha;
    out["yellowAlpha"] = yellowAlpha;
    out["greenAlpha"] = greenAlpha;
    out["sightRange"] = sightRange;
    out["pointAReferenceID"] = pointA ? pointA->ReferenceID : 0u;
    out["pointBReferenceID"] = pointB ? pointB->ReferenceID : 0u;
}

void GhostComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadString(in, "ghostType", ghostType);
    ReadFloat(in, "ghostSpeed", ghostSpeed);
    ReadFloat(in, "stunLifetime", stunLifetime);
    ReadFloat(in, "stunAlpha", stunAlpha);
    ReadFloat(in, "redAlpha", redAlpha);
    ReadFloat(in, "yellowAlpha", yellowAlpha);
    ReadFloat(in, "greenAlpha", greenAlpha);
    ReadFloat(in, "sightRange", sightRange);
    ReadEntityRef(in, "pointAReferenceID", pointA);
    ReadEntityRef(in, "pointBReferenceID", pointB);
}

void StunGhost(GhostComponent* ghost)
{
    if (ghost)
        ghost->Stun();
}

void UpdateGhostVisibility(GhostComponent* ghost)
{
    if (ghost)
        ghost->UpdateVisibility();
}
