/*
 * Writes and reads the component's scene form: a name tag and the enabled flag, nothing more.
 */
#include "physics/CameraColliderComponent.h"

#include <nlohmann/json.hpp>

#include "ecs/JsonReaders.h"

void CameraColliderComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "CameraColliderComponent";
    out["enabled"] = enabled;
}

void CameraColliderComponent::from_json(const nlohmann::json& in) { ReadBool(in, "enabled", enabled); }
