#include "game/CharacterControllerComponent.h"

#include <cmath>

#include <GLFW/glfw3.h>
#include <nlohmann/json.hpp>

#include "audio/AudioComponent.h"
#include "audio/SoundResource.h"
#include "base/FrameState.h"
#include "base/Log.h"
#include "display/MainWindow.h"
#include "ecs/ComponentRegistry.h"
#include "ecs/JsonReaders.h"
#include "game/NextLevelColliderComponent.h"
#include "game/WinWindowComponent.h"
#include "physics/Input.h"
#include "physics/PhysicsComponent.h"
#include "render/AnimationComponent.h"
#include "render/ResourceCache.h"
#include "render/Sprite.h"
#include "render/VoronoiCrackPost.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowFollowAction.h"

static const bool controllerRegistered = RegisterComponent<CharacterControllerComponent>(
    "CharacterControllerComponent", "CharacterControllerComponent", ComponentPass::First);

bool playerCollisionEnabled = true;

namespace {

CharacterControllerComponent* playerController = nullptr;

bool KeyDown(int key)
{
    const int state = GetKeyState(key);
    return state == KEY_PRESSED || state == KEY_HELD;
}

SoundResource* LoadSound(const char* name)
{
    SoundResource* sound = nullptr;
    if (!GetResource(name, sound))
        return nullptr;
    return sound;
}

GameWindow* FindGameWindow()
{
    GameWindowManager* manager = GameWindowManager::Instance();
    return manager ? manager->FindWindow("GameWindow") : nullptr;
}

bool IsWindowOpen(const char* name)
{
    GameWindowManager* manager = GameWindowManager::Instance();
    const GameWindow* window = manager ? manager->FindWindow(name) : nullptr;
    return window && window->isOpen;
}

// The screen crack on the main window, if there is one.
VoronoiCrackPost* MainCrackEffect() { return MainWindowExists() ? FirstCrackEffect(GetMainWindow()) : nullptr; }

} // namespace

CharacterControllerHooks& ControllerHooks()
{
    static CharacterControllerHooks hooks;
    return hooks;
}

CharacterControllerComponent* PlayerController() { return playerController; }

CharacterControllerComponent::~CharacterControllerComponent()
{
    if (playerController == this)
        playerController = nullptr;
}

void CharacterControllerComponent::OnDestroy()
{
    // Ghosts read the player through the pointer; a reload must not leave it dangling.
    if (playerController == this)
        playerController = nullptr;
}

void CharacterControllerComponent::Start()
{
    playerController = this;
    moveSpeed = 5.0f;
    crackInitialised = false;
    isInvulnerable = false;
    hitCount = 0;
    Entity* audio = CreateEntity("Audio");
    radarVoice = AddComponent<AudioComponent>(audio);
    if (SoundResource* radar = LoadSound("Radar_03"); radar && radarVoice)
        radarVoice->sound = radar;
    playerCollisionEnabled = true;
}

void CharacterControllerComponent::Update()
{
    SetUpCrackOnce();
    Move();
    BeepRadar();
    Recentre();
}

void CharacterControllerComponent::SetUpCrackOnce()
{
    if (crackInitialised)
        return;
    if (VoronoiCrackPost* crack = MainCrackEffect()) {
        crack->enabled = false;
        crack->SetCrackProgress(static_cast<float>(hitCount) / 5.0f);
    }
    crackInitialised = true;
}

void CharacterControllerComponent::Move()
{
    glm::vec2 direction(0.0f);
    if (KeyDown(GLFW_KEY_W) || KeyDown(GLFW_KEY_UP))
        direction += glm::vec2(0.0f, 1.0f);
    if (KeyDown(GLFW_KEY_S) || KeyDown(GLFW_KEY_DOWN))
        direction += glm::vec2(0.0f, -1.0f);
    if (KeyDown(GLFW_KEY_A) || KeyDown(GLFW_KEY_LEFT))
        direction += glm::vec2(-1.0f, 0.0f);
    if (KeyDown(GLFW_KEY_D) || KeyDown(GLFW_KEY_RIGHT))
        direction += glm::vec2(1.0f, 0.0f);
    glm::vec2 velocity = moveSpeed * direction;
    const float length = glm::length(velocity);
    // Diagonals are not faster.
    if (length > 0.001f)
        velocity *= moveSpeed / length;

    PhysicsComponent* body = GetComponent<PhysicsComponent>(entity);
    if (!body) {
        if (!warnedNoPhysics)
            Warning(entity->name + ": CharacterControllerComponent needs a PhysicsComponent to move; the player stays put.");
        warnedNoPhysics = true;
        return;
    }
    body->velocity = velocity;
    // Walking shows only while the player really gets somewhere: pressed
    // against a wall the legs stop.
    const glm::vec3 position = entity->transform.WorldPosition();
    const bool moved = glm::length(glm::vec2(position - lastPosition)) > 1e-4f;
    lastPosition = position;
    AnimateWalk(length > 0.001f && moved);
}

void CharacterControllerComponent::AnimateWalk(bool moving)
{
    AnimationComponent* walk = GetComponent<AnimationComponent>(entity);
    if (!walk || walk->clip.frameCount <= 0)
        return;
    if (moving && !walk->playing) {
        walk->clip.frameDuration = kWalkFrameSeconds;
        walk->Play(true);
    } else if (!moving && walk->playing) {
        // Standing shows the first frame, the standing pose.
        walk->playing = false;
        walk->currentFrame = 0;
        if (Texture* standing = walk->clip.GetFrameTexture(0))
            if (SpriteComponent* sprite = GetComponent<SpriteComponent>(entity))
                sprite->material.SetTexture(standing);
    }
}

void CharacterControllerComponent::BeepRadar()
{
    if (!IsWindowOpen("EMFWindow"))
        return;
    const EmfLights lights = ControllerHooks().emfLights ? ControllerHooks().emfLights() : EmfLights{};
    float interval = 2.0f, volume = 0.0f;
    if (lights.red) {
        interval = 0.25f;
        volume = 7.0f;
    } else if (lights.yellow) {
        interval = 0.5f;
        volume = 6.0f;
    }
    if (radarVoice) {
        radarVoice->volume = volume;
        radarVoice->channel.SetVolume(volume);
    }
    beepInterval = interval;
    if (interval <= beepTimer) {
        beepTimer = 0.0f;
        if (radarVoice && radarVoice->sound)
            radarVoice->Play();
    }
    beepTimer += static_cast<float>(deltaTime);
}

void CharacterControllerComponent::Recentre()
{
    const int space = GetKeyState(GLFW_KEY_SPACE);
    if (space != KEY_PRESSED && space != KEY_HELD)
        return;
    GameWindow* window = FindGameWindow();
    if (!window)
        return;
    if (space == KEY_PRESSED)
        StartWindowFollow(window, entity);
    else
        window->position = WindowPositionOver(*window, *entity);
}

void CharacterControllerComponent::Reset() { entity->transform.SetWorldPosition(respawnPosition); }

void CharacterControllerComponent::OnTrigger(Collider* other)
{
    if (isInvulnerable || !other)
        return;
    Entity* touched = other->GetEntity();
    const CharacterControllerHooks& hooks = ControllerHooks();
    // Once an end screen is up the game is over: a ghost still roaming under
    // the win screen must not turn it into a loss or crack the screen again.
    if (hooks.isGhost && hooks.isGhost(touched) && !IsWindowOpen("WinScreenWindow") &&
        !IsWindowOpen("LoseScreenWindow"))
        TakeGhostHit(touched);
    glm::vec3 point;
    if (NextLevelColliderComponent* door = GetComponent<NextLevelColliderComponent>(touched))
        respawnPosition = door->newPlayerPosition;
    else if (hooks.respawnPoint && hooks.respawnPoint(touched, point))
        respawnPosition = point;
    if (HasComponent<WinWindowComponent>(touched))
        if (GameWindowManager* manager = GameWindowManager::Instance())
            if (GameWindow* win = manager->FindWindow("WinScreenWindow"))
                win->isOpen = true;
}

void CharacterControllerComponent::TakeGhostHit(Entity* ghost)
{
    if (!ghost)
        return;
    ++hitCount;
    CrackAtGhost(ghost);
    ghost->SetActive(false);
    if (SoundResource* crackSound = LoadSound("ScreenCrack"))
        if (AudioComponent* voice = GetComponent<AudioComponent>(entity)) {
            voice->sound = crackSound;
            voice->Play();
        }
    if (hitCount >= kLosingHits && ControllerHooks().showLoseScreen)
        ControllerHooks().showLoseScreen();
}

void CharacterControllerComponent::CrackAtGhost(Entity* ghost)
{
    VoronoiCrackPost* crack = MainCrackEffect();
    if (!crack)
        return;
    crack->enabled = true;
    crack->SetCrackProgress(static_cast<float>(hitCount) * 0.25f);
    GameWindowManager* manager = GameWindowManager::Instance();
    if (!manager)
        return;
    for (GameWindow* window : manager->windows) {
        if (!window->cameraFollowsWindow)
            continue;
        const glm::vec4 c = window->WorldToWindow(ghost->transform.WorldPosition());
        crack->material.SetVec2("Center", {c.x * window->relativeSize.x + window->position.x,
                                           c.y * window->relativeSize.y + window->position.y});
        break;
    }
}

void CharacterControllerComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "CharacterControllerComponent";
    out["moveSpeed"] = moveSpeed;
    out["RedEMF"] = redEmf;
    out["YellowEMF"] = yellowEmf;
    out["enabled"] = enabled;
}

void CharacterControllerComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadFloat(in, "moveSpeed", moveSpeed);
}
