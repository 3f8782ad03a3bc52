/*
 * Drives the detector's lamps from the radar's beeps. Start takes the game's emfCamera slot, and
 * OnDestroy or the destructor empty it only while this component still holds it. Beeped zeroes
 * sinceBeep, and Update adds each frame's time to it and tints every present lamp with Brightness.
 * Lights reports red and yellow from their sprites' enabled flags. Lamps are saved as their
 * entities' reference IDs and read back as those entities' sprites.
 */
#include "game/EMFCameraComponent.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/FrameState.h"
#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "game/GameSlots.h"
#include "render/Sprite.h"

namespace {

// Leaves `light` as it was when the reference cannot be read or names no entity.
void ReadLight(const nlohmann::json& in, const char* key, SpriteComponent*& light)
{
    Entity* lamp = nullptr;
    if (ReadEntityRef(in, key, lamp) && lamp)
        light = GetComponent<SpriteComponent>(lamp);
}

} // namespace

EMFCameraComponent* ActiveEmfCamera() { return Game().emfCamera; }

EMFCameraComponent::~EMFCameraComponent()
{
    if (GameSlots* game = GameIfAny())
        LeaveSlot(game->emfCamera, this);
}

void EMFCameraComponent::OnDestroy() { LeaveSlot(Game().emfCamera, this); }

// The radar beeps by what these lamps show.
void EMFCameraComponent::Start() { Game().emfCamera = this; }

EmfLights EMFCameraComponent::Lights() const
{
    EmfLights lights;
    lights.red = redLight && redLight->enabled;
    lights.yellow = yellowLight && yellowLight->enabled;
    return lights;
}

void EMFCameraComponent::Beeped() { sinceBeep = 0.0f; }

float EMFCameraComponent::Brightness() const
{
    // At sinceBeep 0.1 with kFlashSeconds 0.2 the flash is 0.5, so the brightness is 0.45 + 0.55 *
    // 0.5 = 0.725; from 0.2 seconds on it stays at 0.45.
    const float flash = std::max(0.0f, 1.0f - sinceBeep / kFlashSeconds);
    return kDimLevel + (1.0f - kDimLevel) * flash;
}

void EMFCameraComponent::Update()
{
    sinceBeep += static_cast<float>(Frame().deltaTime);
    const glm::vec3 colour(Brightness());
    for (SpriteComponent* lamp : {redLight, yellowLight, greenLight})
        if (lamp)
            lamp->material.SetVec3("Color", colour);
}

void EMFCameraComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "EMFCameraComponent";
    out["enabled"] = enabled;
    auto id = [](const SpriteComponent* light) { return light && light->entity ? light->entity->ReferenceID : 0u; };
    out["redLight"] = id(redLight);
    out["yellowLight"] = id(yellowLight);
    out["greenLight"] = id(greenLight);
}

void EMFCameraComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadLight(in, "redLight", redLight);
    ReadLight(in, "yellowLight", yellowLight);
    ReadLight(in, "greenLight", greenLight);
}
