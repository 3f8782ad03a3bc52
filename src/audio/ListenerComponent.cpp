#include "audio/ListenerComponent.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "ecs/JsonReaders.h"

ListenerComponent* currentListener = nullptr;

void ListenerComponent::OnAdd()
{
    if (currentListener) {
        Error("Only one listener component allowed");
        return;
    }
    currentListener = this;
}

void ListenerComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "ListenerComponent";
    out["enabled"] = enabled;
    out["Range"] = range;
}

void ListenerComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadFloat(in, "Range", range);
}

ListenerComponent::~ListenerComponent()
{
    if (currentListener == this)
        currentListener = nullptr;
}
