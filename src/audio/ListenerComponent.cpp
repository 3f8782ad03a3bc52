/*
 * Registers the component as the engine's single listener when added, writes and reads its enabled
 * flag and range, and gives up the role when destroyed.
 */
#include "audio/ListenerComponent.h"

#include <nlohmann/json.hpp>

#include "audio/Audio.h"
#include "base/Log.h"
#include "ecs/JsonReaders.h"

void ListenerComponent::OnAdd()
{
    ListenerComponent*& listener = Audio().currentListener;
    if (listener) {
        Error("Only one listener component allowed");
        return;
    }
    listener = this;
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
    // Cleared only when this component holds the role, so destroying a refused second listener
    // leaves the first one registered.
    if (AudioState* audio = AudioIfAny(); audio && audio->currentListener == this)
        audio->currentListener = nullptr;
}
