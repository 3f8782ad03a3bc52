/*
 * Switches the game from one module's root entity to the next when the player touches this
 * trigger, then glides the game window to the player and clears the player's hits. Both roots are
 * looked up by name on each touch. A name that finds nothing skips only its own step.
 */
#include "game/NextModuleColliderComponent.h"

#include <nlohmann/json.hpp>

#include "ecs/JsonReaders.h"
#include "game/ModuleManagerComponent.h"
#include "game/Player.h"
#include "physics/Collider.h"
#include "game/PlayerView.h"

void NextModuleColliderComponent::OnTrigger(Collider* other)
{
    Entity* player = other ? other->GetEntity() : nullptr;
    if (!IsPlayer(player))
        return;
    // The current root is switched off before the next is switched on, so if both names find the
    // same entity it ends active and reset.
    if (Entity* current = FindEntity(currentModuleName))
        current->SetActive(false);
    if (Entity* next = FindEntity(nextModuleName)) {
        next->SetActive(true);
        ResetEntity(next);
    }
    GlideGameWindowToPlayer(player);
    // Hits are cleared last, after the window glide has been started.
    ClearPlayerHits();
}

void NextModuleColliderComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "NextModuleColliderComponent";
    out["enabled"] = enabled;
    out["currentModuleName"] = currentModuleName;
    out["nextModuleName"] = nextModuleName;
    out["audioClip"] = audioClip;
}

void NextModuleColliderComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadString(in, "currentModuleName", currentModuleName);
    ReadString(in, "nextModuleName", nextModuleName);
    ReadString(in, "audioClip", audioClip);
}
