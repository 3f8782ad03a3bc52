/*
 * A clickable sprite. Hovering tints it and plays a hover sound, a press runs onClick and plays a
 * click sound, and menu keys can highlight it. The shown colour is restColour times stateTint,
 * times kButtonUnlitTint when it is not lit. restColour is read from the sprite's Color uniform
 * only while neither a tint nor dimming is applied, so the sprite's own colour is not lost. Tint
 * and RestoreColour serve hover and highlight, while SetLit serves the options menu's dimming.
 */
#include "physics/ButtonComponent.h"

#include <nlohmann/json.hpp>

#include "audio/AudioComponent.h"
#include "audio/SoundResource.h"
#include "base/Log.h"
#include "ecs/JsonReaders.h"
#include "platform/Input.h"
#include "render/Material.h"
#include "render/Sprite.h"

namespace {

SoundResource* LoadButtonSound(const char* name)
{
    SoundResource* sound = nullptr;
    // A failed load is reported and the sound stays null, and Press then plays no click.
    if (!GetSound(name, sound) || !sound)
        Error(std::string("Could not load sound: ") + name);
    return sound;
}

} // namespace

void ButtonComponent::OnAdd()
{
    if (!HasComponent<SpriteComponent>(entity))
        AddComponent<SpriteComponent>(entity);
    if (!HasComponent<AudioComponent>(entity))
        AddComponent<AudioComponent>(entity);
    hoverSound = LoadButtonSound(kButtonHoverSound);
    clickSound = LoadButtonSound(kButtonClickSound);
}

void ButtonComponent::OnCollisionCursorEnter(Collider*)
{
    isHovered = true;
    Tint(kButtonHoverTint);
    voice = GetComponent<AudioComponent>(entity);
    if (voice) {
        voice->sound = hoverSound;
        voice->Play();
    }
}

void ButtonComponent::OnCollisionCursorOver(Collider*)
{
    const int left = GetMouseButtonState();
    // The click fires on the frame the mouse goes down, not on release. pressedHere stays set
    // while the button is held so the press tint shows.
    if (left == MOUSE_PRESSED) {
        pressedHere = true;
        Press();
    } else if (left != MOUSE_HELD) {
        pressedHere = false;
    }
    if (isHovered)
        Tint(pressedHere ? kButtonPressTint : kButtonHoverTint);
}

void ButtonComponent::Press()
{
    if (onClick)
        onClick();
    // The action may have replaced this entity's components; look again.
    voice = GetComponent<AudioComponent>(entity);
    if (voice && clickSound) {
        voice->sound = clickSound;
        voice->Play();
    }
}

void ButtonComponent::SetHighlighted(bool on)
{
    // Highlighting reuses the hover tint, and unhighlighting keeps the tint while the mouse is
    // still over the button.
    if (on && !tinted)
        Tint(kButtonHoverTint);
    else if (!on && tinted && !isHovered)
        RestoreColour();
}

void ButtonComponent::OnCollisionCursorExit(Collider*)
{
    isHovered = false;
    pressedHere = false;
    RestoreColour();
}

void ButtonComponent::CaptureRestColour()
{
    if (tinted || !lit)
        return; // the sprite shows our colour, not its own
    SpriteComponent* sprite = GetComponent<SpriteComponent>(entity);
    if (!sprite)
        return;
    if (const UniformValue* current = sprite->material.FindUniform("Color"))
        restColour = current->As<glm::vec3>();
}

void ButtonComponent::ShowColour()
{
    SpriteComponent* sprite = GetComponent<SpriteComponent>(entity);
    if (!sprite || !sprite->material.FindUniform("Color"))
        return;
    // The tint and the dimming multiply, so a dimmed button still changes colour on hover.
    sprite->material.SetVec3("Color", restColour * stateTint * (lit ? glm::vec3(1.0f) : kButtonUnlitTint));
}

void ButtonComponent::Tint(glm::vec3 colour)
{
    CaptureRestColour();
    tinted = true;
    stateTint = colour;
    ShowColour();
}

void ButtonComponent::RestoreColour()
{
    if (!tinted)
        return;
    tinted = false;
    stateTint = glm::vec3(1.0f);
    ShowColour();
}

void ButtonComponent::SetLit(bool on)
{
    // The rest colour is captured before lit flips, because once the button is dimmed the sprite
    // shows a derived colour that must not be captured.
    if (lit == on)
        return;
    CaptureRestColour();
    lit = on;
    ShowColour();
}

void ButtonComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "ButtonComponent";
    // The JSON key enabled maps to active, the flag that menu navigation checks.
    out["enabled"] = active;
}

void ButtonComponent::from_json(const nlohmann::json& in) { ReadBool(in, "enabled", active); }
