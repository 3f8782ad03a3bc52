#include "game/WinWindowComponent.h"

#include <nlohmann/json.hpp>

#include "ecs/ComponentRegistry.h"
#include "ecs/JsonReaders.h"

static const bool registered =
    RegisterComponent<WinWindowComponent>("WinWindowComponent", "WinWindowComponent", ComponentPass::First);

void WinWindowComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "WinWindowComponent";
    out["enabled"] = enabled;
}

void WinWindowComponent::from_json(const nlohmann::json& in) { ReadBool(in, "enabled", enabled); }
