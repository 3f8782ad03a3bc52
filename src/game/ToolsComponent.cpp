/*
 * Acts as the player's ghost detector. Start puts it in the game's tools slot, which the
 * destructor and OnDestroy release. Each Update first finds the nearest active ghost, then sets
 * the EMF camera lights and the EMP ready sprite from that distance. It fires the zapper when the
 * fire action is pressed and a ghost was found. Ranges and sound names are read from and written
 * to the scene.
 */
#include "game/ToolsComponent.h"

#include <cfloat>
#include <cmath>

#include <nlohmann/json.hpp>

#include "ecs/EntitySearch.h"
#include "ecs/JsonReaders.h"
#include "game/BatteryInventory.h"
#include "game/BatterySlot.h"
#include "game/EMFCameraComponent.h"
#include "game/EMPButtonComponent.h"
#include "game/GameSlots.h"
#include "game/GhostComponent.h"
#include "game/Zapper.h"
#include "platform/ActionKeys.h"
#include "platform/Input.h"
#include "render/Sprite.h"


ToolsComponent* ActiveTools() { return Game().tools; }

ToolsComponent::~ToolsComponent()
{
    if (GameSlots* game = GameIfAny())
        LeaveSlot(game->tools, this);
}

void ToolsComponent::OnDestroy()
{
    // Ghosts read the ranges through the slot; a reload must not leave it dangling.
    LeaveSlot(Game().tools, this);
}

void ToolsComponent::Start() { Game().tools = this; }

void ToolsComponent::Update()
{
    FindNearestGhost();
    ShowLights();
    // The search runs first so the lights and the fire check use this frame's ghost; with no
    // ghost, fire does nothing.
    if (ActionPressed(GameAction::Fire) && nearestGhost)
        FireZapper();
}

namespace {

bool SlotHoldsBattery()
{
    const BatterySlot* slot = FindBatterySlot();
    // A battery that is being ejected does not count as held.
    return slot && slot->hasBattery && !slot->ejecting;
}

} // namespace

void ToolsComponent::ShowLights()
{
    Entity* ready = ActiveEmpButton() ? ActiveEmpButton()->empActiveSprite : nullptr;
    EMFCameraComponent* camera = ActiveEmfCamera();
    SpriteComponent* lights[] = {camera ? camera->redLight : nullptr, camera ? camera->yellowLight : nullptr,
                                 camera ? camera->greenLight : nullptr};
    // Everything is switched off first, so at most one light ends up lit.
    if (ready)
        ready->SetActive(false);
    for (SpriteComponent* light : lights)
        if (light)
            light->SetEnabled(false);
    const float squared = nearestSquared;
    // Green is the default, including when no ghost exists at all.
    SpriteComponent* lit = lights[2];
    // Squared distances are compared, so no square root is needed. For example, with red range 2,
    // a ghost 1,1 away gives 2 < 4, which is red. At 2,1 it gives 5, which is yellow if the yellow
    // range is 3 (5 < 9).
    if (nearestGhost && squared < redEmfRange * redEmfRange) {
        // READY stands beside the battery slot: lit only when a shot would go.
        if (ready && SlotHoldsBattery())
            ready->SetActive(true);
        lit = lights[0];
    } else if (nearestGhost && squared < yellowEmfRange * yellowEmfRange) {
        lit = lights[1];
    }
    if (lit)
        lit->SetEnabled(true);
}

void ToolsComponent::FindNearestGhost()
{
    const glm::vec3 here = entity->transform.WorldPosition();
    // Distance uses x and y only; z is ignored.
    float best = FLT_MAX;
    // All outputs are reset first, so with no active ghost nearestGhost is null and both distances
    // stay FLT_MAX.
    nearestSquared = FLT_MAX;
    nearestDistance = FLT_MAX;
    nearestGhost = nullptr;
    for (Entity* found : FindAllEntitiesWith<GhostComponent>()) {
        if (!found->IsActive())
            continue;
        const glm::vec3 there = found->transform.WorldPosition();
        const float dx = there.x - here.x, dy = there.y - here.y;
        const float squared = dx * dx + dy * dy;
        if (squared <= best) {
            best = squared;
            nearestSquared = squared;
            nearestGhost = GetComponent<GhostComponent>(found);
            // The square root is taken only when a new nearest ghost is found.
            nearestDistance = std::sqrt(squared);
        }
    }
}

void ToolsComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "ToolsComponent";
    out["enabled"] = enabled;
    out["redEmfRange"] = redEmfRange;
    out["yellowEmfRange"] = yellowEmfRange;
    out["redEmfSound"] = redEmfSound;
    out["yellowEmfSound"] = yellowEmfSound;
    out["zapperButtonSound"] = zapperButtonSound;
}

void ToolsComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadFloat(in, "redEmfRange", redEmfRange);
    ReadFloat(in, "yellowEmfRange", yellowEmfRange);
    ReadString(in, "redEmfSound", redEmfSound);
    ReadString(in, "yellowEmfSound", yellowEmfSound);
    ReadString(in, "zapperButtonSound", zapperButtonSound);
}
