#include "menus/HowToPlayManagerComponent.h"

#include "ecs/JsonReaders.h"

void HowToPlayManagerComponent::from_json(const nlohmann::json& in) { ReadBool(in, "enabled", enabled); }
