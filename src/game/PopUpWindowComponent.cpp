/*
 * Reads and writes three unsigned numbers and the enabled flag for a pop-up window entity. Nothing
 * here acts on those numbers.
 */
#include "game/PopUpWindowComponent.h"

#include <nlohmann/json.hpp>

#include "ecs/JsonReaders.h"

void PopUpWindowComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "PopupWindowComponent";
    out["enabled"] = enabled;
    out["windowInArray"] = windowInArray;
    out["buttonInArray"] = buttonInArray;
    out["module"] = module;
}

void PopUpWindowComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadUint(in, "windowInArray", windowInArray);
    ReadUint(in, "buttonInArray", buttonInArray);
    ReadUint(in, "module", module);
}
