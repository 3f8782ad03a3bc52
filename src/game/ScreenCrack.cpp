/*
 * Turns hit counts into crack progress, and finds the main window's crack effect and the progress
 * of the entity named "PlayerCharacter".
 */
#include "game/ScreenCrack.h"

#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "game/CharacterControllerComponent.h"
#include "render/VoronoiCrackPost.h"

// There is no clamp: five hits give 1.0 and six give 1.2.
float CrackProgressFor(int32_t hits) { return static_cast<float>(hits) / 5.0f; }

VoronoiCrackPost* MainCrackEffect() { return MainWindowExists() ? FirstCrackEffect(GetMainWindow()) : nullptr; }

float PlayerCrackProgress()
{
    Entity* player = FindEntity("PlayerCharacter");
    const CharacterControllerComponent* controller = player ? GetComponent<CharacterControllerComponent>(player) : nullptr;
    return controller ? controller->CrackProgress() : 0.0f;
}
