/*
 * Connects its own entity's button to QuitApplication on every update. It saves only its enabled
 * flag, since it holds no references.
 */
#include "menus/QuitButtonComponent.h"

#include <nlohmann/json.hpp>

#include "display/EndFrame.h"
#include "ecs/JsonReaders.h"
#include "menus/ButtonWiring.h"

void QuitButtonComponent::Update() { WireOwnButton(entity, QuitApplication); }

void QuitButtonComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "QuitButtonComponent";
    out["enabled"] = enabled;
}

void QuitButtonComponent::from_json(const nlohmann::json& in) { ReadBool(in, "enabled", enabled); }
