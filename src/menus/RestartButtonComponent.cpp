/*
 * Connects its own entity's button to RequestRestart on every update, so a press only asks for the
 * restart. It saves just its enabled flag.
 */
#include "menus/RestartButtonComponent.h"

#include <nlohmann/json.hpp>

#include "base/FrameState.h"
#include "ecs/JsonReaders.h"
#include "menus/ButtonWiring.h"

void RestartButtonComponent::Update() { WireOwnButton(entity, RequestRestart); }

void RestartButtonComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "RestartButtonComponent";
    out["enabled"] = enabled;
}

void RestartButtonComponent::from_json(const nlohmann::json& in) { ReadBool(in, "enabled", enabled); }
