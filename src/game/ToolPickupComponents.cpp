/*
 * When the player steps on a pick-up, it opens each window its subclass names at that window's
 * start position, kept on screen. It then deactivates itself and plays a jingle through the
 * player's audio. Subclasses supply only the window list and the written component name.
 */
#include "game/ToolPickupComponents.h"

#include <nlohmann/json.hpp>

#include "audio/AudioComponent.h"
#include "audio/SoundResource.h"
#include "base/Log.h"
#include "ecs/JsonReaders.h"
#include "game/Player.h"
#include "physics/Collider.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

void ToolPickupComponent::OnTrigger(Collider* other)
{
    // An inactive pick-up ignores contact, and since it deactivates itself below, it acts only
    // once.
    if (!other || !entity->IsActive())
        return;
    Entity* player = other->GetEntity();
    if (!IsPlayer(player))
        return;
    GameWindowManager* manager = GameWindowManager::Instance();
    for (const char* name : WindowNames()) {
        if (GameWindow* window = manager ? manager->FindWindow(name) : nullptr) {
            window->isOpen = true;
            // Each pick-up places the window back at startPosition, as adjusted by KeepOnScreen,
            // discarding any earlier move.
            window->position = manager->KeepOnScreen(*window, window->startPosition);
        } else {
            // A missing window is only logged; the remaining names are still opened.
            Warning(std::string("Tool pick-up \"") + entity->name + "\" found no window \"" + name + "\".");
        }
    }
    entity->SetActive(false);
    // The jingle plays on the player's AudioComponent, not the pick-up's, whose entity was just
    // deactivated.
    if (AudioComponent* voice = GetComponent<AudioComponent>(player)) {
        SoundResource* jingle = nullptr;
        if (GetSound("ToolPickupSFX", jingle) && jingle) {
            voice->sound = jingle;
            voice->Play();
        }
    }
}

void ToolPickupComponent::from_json(const nlohmann::json& in) { ReadBool(in, "enabled", enabled); }

void EMFPickupComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "EMFToolPickUpComponent";
    out["enabled"] = enabled;
}

void GZapperPickupComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "GZToolPickUpComponent";
    out["enabled"] = enabled;
}
