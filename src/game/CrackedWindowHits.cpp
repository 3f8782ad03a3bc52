// Cracked windows read the player's hits through this: the windows layer
// cannot see the character controller.
#include "ecs/Entity.h"
#include "game/CharacterControllerComponent.h"
#include "windows/WindowComponent.h"

namespace {

int32_t HitsOfPlayerCharacter()
{
    Entity* player = FindEntity("PlayerCharacter");
    const CharacterControllerComponent* controller = player ? GetComponent<CharacterControllerComponent>(player) : nullptr;
    return controller ? controller->hitCount : 0;
}

const bool hitCountSourceSet = [] {
    PlayerHitCountSource() = &HitsOfPlayerCharacter;
    return true;
}();

} // namespace
