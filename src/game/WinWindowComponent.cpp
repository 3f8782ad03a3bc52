/*
 * Writes and reads only the enabled flag under the name "WinWindowComponent"; no trigger handling
 * is shown here.
 */
#include "game/WinWindowComponent.h"

#include <nlohmann/json.hpp>

#include "ecs/JsonReaders.h"

void WinWindowComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "WinWindowComponent";
    out["enabled"] = enabled;
}

void WinWindowComponent::from_json(const nlohmann::json& in) { ReadBool(in, "enabled", enabled); }
