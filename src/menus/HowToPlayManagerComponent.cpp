/*
 * Saves and loads only the enabled flag, under the scene name HowToPlayComponent, and does nothing
 * per frame.
 */
#include "menus/HowToPlayManagerComponent.h"

#include "ecs/JsonReaders.h"

void HowToPlayManagerComponent::from_json(const nlohmann::json& in) { ReadBool(in, "enabled", enabled); }

void HowToPlayManagerComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "HowToPlayComponent";
    out["enabled"] = enabled;
}
