/*
 * Each frame, lights the first hitCount sprite children of the entity and darkens the rest.
 * Children without a SpriteComponent are skipped and not counted as pips.
 */
#include "game/TouchCounterComponent.h"

#include <nlohmann/json.hpp>

#include "ecs/Entity.h"
#include "ecs/JsonReaders.h"
#include "game/CharacterControllerComponent.h"
#include "render/Sprite.h"

void TouchCounterComponent::Update()
{
    const CharacterControllerComponent* player = PlayerController();
    const int hits = player ? player->hitCount : 0;
    int pip = 0;
    // For example, three hits with five sprite children light pips 0 to 2 and darken 3 and 4; more
    // hits than pips light them all.
    for (Entity* child : entity->children)
        if (SpriteComponent* sprite = GetComponent<SpriteComponent>(child)) {
            const bool lit = pip < hits;
            // SetEnabled is called only when a pip's state changes.
            if (sprite->enabled != lit)
                sprite->SetEnabled(lit);
            ++pip;
        }
}

void TouchCounterComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "TouchCounterComponent";
    out["enabled"] = enabled;
}

void TouchCounterComponent::from_json(const nlohmann::json& in) { ReadBool(in, "enabled", enabled); }
