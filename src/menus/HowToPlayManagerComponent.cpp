#include "menus/HowToPlayManagerComponent.h"

#include "ecs/ComponentRegistry.h"
#include "ecs/JsonReaders.h"

static const bool registered =
    RegisterComponent<HowToPlayManagerComponent>("HowToPlayComponent", "HowToPlayManagerComponent", ComponentPass::First);

void HowToPlayManagerComponent::from_json(const nlohmann::json& in) { ReadBool(in, "enabled", enabled); }
