/*
 * Runs a pop-up hint. Open shows the referenced window, brings it forward, plays the entity's
 * sound and starts the timer that Update uses to close it after showTime seconds. Touch triggers
 * open from OnTrigger; lost triggers open from Update once the player stays out of the game
 * window's view long enough. The triggered flag lets each one open only once until Reset clears
 * it.
 */
#include "game/PopUpColliderComponent.h"

#include <nlohmann/json.hpp>

#include "audio/AudioComponent.h"
#include "base/FrameState.h"
#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "game/Player.h"
#include "game/PlayerView.h"
#include "physics/Collider.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowFollowAction.h"
#include "windows/WindowComponent.h"

void PopUpColliderComponent::CloseWindow()
{
    // Without a WindowComponent or its window there is nothing to close.
    if (window && window->window)
        window->window->isOpen = false;
}

bool PopUpColliderComponent::PlayerLost()
{
    // A paused frame, a closed game window or a running glide all count as not lost, which sets
    // lostFor back to zero in Update.
    Entity* player = FindPlayer();
    GameWindowManager* manager = GameWindowManager::Instance();
    const GameWindow* game = manager ? manager->FindWindow("GameWindow") : nullptr;
    // A glide under way is bringing the window back (Space, a door, a restart).
    return player && player->IsActive() && game && game->isOpen && !Frame().paused && !WindowFollowing(game) &&
           !InWindowView(*game, player->transform.WorldPosition());
}

void PopUpColliderComponent::Update()
{
    if (triggerType == kWhenLost && !triggered) {
        // Time adds up only over consecutive lost frames, and one frame in view resets it. For
        // example, with a 0.25 s step, two lost frames reach 0.5 and open the window.
        lostFor = PlayerLost() ? lostFor + static_cast<float>(Frame().deltaTime) : 0.0f;
        if (lostFor >= kLostSeconds)
            Open();
    }
    // Closing runs for both trigger types once Open has set timing.
    if (!timing)
        return;
    timer += static_cast<float>(Frame().deltaTime);
    // Strictly greater, so with the default 15 the window closes on the first frame that passes 15
    // seconds.
    if (timer > showTime) {
        CloseWindow();
        timing = false;
    }
}

void PopUpColliderComponent::Reset()
{
    CloseWindow();
    // This re-arms both trigger types; timing itself is not cleared here.
    triggered = false;
    timer = 0.0f;
    lostFor = 0.0f;
}

void PopUpColliderComponent::OnTrigger(Collider* other)
{
    // Lost triggers ignore contact, and a fired trigger ignores touches until Reset.
    if (triggerType == kWhenLost || triggered || !other || !IsPlayer(other->GetEntity()))
        return;
    Open();
}

void PopUpColliderComponent::Open()
{
    if (window && window->window) {
        window->window->isOpen = true;
        // The window is brought to the front so the hint is not left behind other windows.
        GameWindowManager::Get().BringToFront(window->window);
    }
    if (AudioComponent* voice = GetComponent<AudioComponent>(entity))
        voice->Play();
    // Counted from this opening: a reset may have left the clock running.
    timer = 0.0f;
    timing = true;
    triggered = true;
}

void PopUpColliderComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    uint32_t value = 0;
    // Each value is assigned only when ReadUint reports a read; otherwise the current value is
    // kept.
    if (ReadUint(in, "timeType", value))
        timeType = static_cast<int32_t>(value);
    if (ReadUint(in, "triggerType", value))
        triggerType = static_cast<int32_t>(value);
    ReadFloat(in, "delayInTime", delayInTime);
    Entity* windowEntity = nullptr;
    // An entity without a WindowComponent leaves window null, and Open and CloseWindow then touch
    // no window.
    if (ReadEntityRef(in, "windowReferenceID", windowEntity))
        window = windowEntity ? GetComponent<WindowComponent>(windowEntity) : nullptr;
}

void PopUpColliderComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "PopUpColliderComponent";
    out["enabled"] = enabled;
    out["timeType"] = timeType;
    out["triggerType"] = triggerType;
    out["delayInTime"] = delayInTime;
    // The window is written as its entity's reference id, the form from_json reads back.
    out["windowReferenceID"] = ReferenceIdOf(window ? window->entity : nullptr);
}
