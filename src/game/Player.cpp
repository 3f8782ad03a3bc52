/*
 * Identifies the player as an entity carrying a CharacterControllerComponent, both by search and
 * by test.
 */
#include "game/Player.h"

#include "ecs/EntitySearch.h"
#include "game/CharacterControllerComponent.h"

Entity* FindPlayer() { return FindFirstEntityWith<CharacterControllerComponent>(); }

CharacterControllerComponent* FindPlayerController()
{
    Entity* player = FindPlayer();
    // Null when no player exists, so callers need only one check.
    return player ? GetComponent<CharacterControllerComponent>(player) : nullptr;
}

bool IsPlayer(const Entity* entity) { return entity && HasComponent<CharacterControllerComponent>(entity); }
