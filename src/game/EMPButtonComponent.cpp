/*
 * Hooks the entity's ButtonComponent to the zapper. WireButton sets the click handler to
 * FireZapper and, when the sound can be found, the click sound to "Hit_04"; the wired flag keeps
 * this to once. It is tried from from_json, Start and every Update, so it takes effect whenever
 * the button turns up. Start also takes the game's empButton slot, which OnDestroy and the
 * destructor empty while this component still holds it.
 */
#include "game/EMPButtonComponent.h"

#include <nlohmann/json.hpp>

#include "audio/SoundResource.h"
#include "base/Log.h"
#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "game/GameSlots.h"
#include "game/Zapper.h"
#include "physics/ButtonComponent.h"

EMPButtonComponent* ActiveEmpButton() { return Game().empButton; }

EMPButtonComponent::~EMPButtonComponent()
{
    if (GameSlots* game = GameIfAny())
        LeaveSlot(game->empButton, this);
}

void EMPButtonComponent::OnDestroy() { LeaveSlot(Game().empButton, this); }

void EMPButtonComponent::Start()
{
    Game().empButton = this;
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
    // A failed sound lookup keeps the button's own click sound; the wiring still counts as done.
    if (GetSound("Hit_04", sound) && sound)
        button->clickSound = sound;
}

void EMPButtonComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "EMPButtonComponent";
    out["enabled"] = enabled;
    out["empActiveLightReferenceID"] = ReferenceIdOf(empActiveLight);
    out["empActiveSpriteReferenceID"] = ReferenceIdOf(empActiveSprite);
}

void EMPButtonComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadEntityRef(in, "empActiveLightReferenceID", empActiveLight);
    ReadEntityRef(in, "empActiveSpriteReferenceID", empActiveSprite);
    WireButton();
}
