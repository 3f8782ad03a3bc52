/*
 * Handles a door trigger: when the player touches it, the player and the named grid entity move to
 * stored world positions, the game window starts gliding toward the player, and the door's clip
 * plays. OnTrigger only acts on a collider whose entity carries the character controller. to_json
 * writes the same keys that from_json reads.
 */
#include "game/NextLevelColliderComponent.h"

#include <nlohmann/json.hpp>

#include "audio/AudioComponent.h"
#include "audio/SoundResource.h"
#include "ecs/JsonReaders.h"
#include "game/Player.h"
#include "physics/Collider.h"
#include "game/PlayerView.h"

void NextLevelColliderComponent::OnTrigger(Collider* other)
{
    // A collider that is not the player moves nothing, so ghosts or props brushing the door are
    // ignored.
    if (!other || !IsPlayer(other->GetEntity()))
        return;
    // The entity moved is found afresh as the first character-controller entity, not taken from
    // the collider.
    Entity* player = FindPlayer();
    if (player)
        player->transform.SetWorldPosition(newPlayerPosition);
    // A missing grid entity is only skipped; the player has already been moved.
    if (Entity* grid = FindEntity(moduleName))
        grid->transform.SetWorldPosition(newGridPosition);
    // After the grid has moved: the window glides to the room he is in now.
    GlideGameWindowToPlayer(player);
    // The sound plays on the door's own AudioComponent; without one, or when audioClip names no
    // loadable sound, the door stays silent.
    if (AudioComponent* voice = GetComponent<AudioComponent>(entity)) {
        SoundResource* sound = nullptr;
        if (GetSound(audioClip, sound) && sound) {
            voice->sound = sound;
            voice->Play();
        }
    }
}

void NextLevelColliderComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "NextLevelColliderComponent";
    out["enabled"] = enabled;
    out["moduleName"] = moduleName;
    out["newPlayerPosition"] = VecJson(newPlayerPosition);
    out["newGridPosition"] = VecJson(newGridPosition);
    out["audioClip"] = audioClip;
    out["isWin"] = isWin;
}

void NextLevelColliderComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadString(in, "moduleName", moduleName);
    ReadVec3(in, "newPlayerPosition", newPlayerPosition);
    ReadVec3(in, "newGridPosition", newGridPosition);
    ReadString(in, "audioClip", audioClip);
    ReadBool(in, "isWin", isWin);
}
