#include "game/EMPButtonComponent.h"

#include <nlohmann/json.hpp>

#include "audio/SoundResource.h"
#include "base/Log.h"
#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "game/Zapper.h"
#include "physics/ButtonComponent.h"
#include "render/ResourceCache.h"

namespace {
EMPButtonComponent* activeButton = nullptr;
}

EMPButtonComponent* ActiveEmpButton() { return activeButton; }

EMPButtonComponent::~EMPButtonComponent()
{
    if (activeButton == this)
        activeButton = nullptr;
}

void EMPButtonComponent::OnDestroy()
{
    if (activeButton == this)
        activeButton = nullptr;
}

void EMPButtonComponent::Start()
{
    activeButton = this;
    WireButton();
}

void EMPButtonComponent::Update() { WireButton(); }

void EMPButtonComponent::WireButton()
{
    if (wired)
        return;
    ButtonComponent* button = GetComponent<ButtonComponent>(entity);
    if (!button)
        return;
    wired = true;
    button->onClick = FireZapper;
    SoundResource* sound = nullptr;
    if (GetResource("Hit_04", sound) && sound)
        button->clickSound = sound;
}

void EMPButtonComponent::to_json(nlohmann::json&) const
{
    Error("EMPButtonComponent.to_json has not been implemented");
}

void EMPButtonComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadEntityRef(in, "empActiveLightReferenceID", empActiveLight);
    ReadEntityRef(in, "empActiveSpriteReferenceID", empActiveSprite);
    WireButton();
}
