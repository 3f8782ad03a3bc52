/*
 * Moves a level battery into the inventory when the player touches it; only a successful add hides
 * it and plays its audio, and Reset shows it again.
 */
#include "game/BatteryPickupComponent.h"

#include <nlohmann/json.hpp>

#include "audio/AudioComponent.h"
#include "ecs/JsonReaders.h"
#include "game/BatteryInventory.h"
#include "game/Player.h"
#include "physics/Collider.h"

void BatteryPickupComponent::Reset() { entity->SetActive(true); }

void BatteryPickupComponent::OnTrigger(Collider* other)
{
    if (!other || !IsPlayer(other->GetEntity()) || !entity->IsActive())
        return;
    // 0 means the inventory is full or has no handle, so the battery stays in the level.
    if (AddBatteryToInventory() == 0)
        return;
    entity->SetActive(false);
    if (AudioComponent* voice = GetComponent<AudioComponent>(entity))
        voice->Play();
}

void BatteryPickupComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "BatteryPickupComponent";
    out["enabled"] = enabled;
}

void BatteryPickupComponent::from_json(const nlohmann::json& in) { ReadBool(in, "enabled", enabled); }
