/*
 * Turns the walk keys into player movement and handles the player's other per-frame duties.
 * SteerPlayer runs Steer before the bodies move: it adds up how long each key was held between
 * input polls, unsticks the player from walls, and turns straight walks round corners. Update then
 * plays the walk animation, beeps the radar, and recentres the window. OnTrigger reacts to ghost,
 * door and win colliders. Ghost hits drive the shared screen crack. The started controller is
 * published in Game().playerController, which ghosts read, and the destructor and OnDestroy take
 * it out.
 */
#include "game/CharacterControllerComponent.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <GLFW/glfw3.h>
#include <nlohmann/json.hpp>

#include "audio/AudioComponent.h"
#include "audio/SoundResource.h"
#include "platform/Backend.h"
#include "base/Context.h"
#include "base/FrameState.h"
#include "base/Log.h"
#include "ecs/JsonReaders.h"
#include "game/EMFCameraComponent.h"
#include "game/GameEvents.h"
#include "game/GameSlots.h"
#include "game/GhostComponent.h"
#include "game/NextLevelColliderComponent.h"
#include "game/PlayerView.h"
#include "game/ScreenCrack.h"
#include "game/WinWindowComponent.h"
#include "platform/ActionKeys.h"
#include "platform/Input.h"
#include "physics/PhysicsComponent.h"
#include "physics/SquareColliderComponent.h"
#include "physics/WallProbe.h"
#include "render/AnimationComponent.h"
#include "render/Sprite.h"
#include "render/VoronoiCrackPost.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"


namespace {

// The walk keys as bound, each beside the arrow key that always walks too.
struct WalkKeys {
    int up, down, left, right;
};

WalkKeys BoundWalkKeys()
{
    return {ActionKey(GameAction::WalkUp), ActionKey(GameAction::WalkDown), ActionKey(GameAction::WalkLeft),
            ActionKey(GameAction::WalkRight)};
}

// Each bound key is paired with its arrow key, so an edge on either splits the held-time
// intervals.
std::vector<int> MoveKeys()
{
    const WalkKeys k = BoundWalkKeys();
    return {k.up, GLFW_KEY_UP, k.down, GLFW_KEY_DOWN, k.left, GLFW_KEY_LEFT, k.right, GLFW_KEY_RIGHT};
}

// The way the keys point at `time`, at most one step per axis.
glm::vec2 DirectionAt(const WalkKeys& k, double time)
{
    // A direction counts as held if its bound key or its arrow key is down at that moment.
    auto down = [time](int a, int b) { return KeyDownAt(a, time) || KeyDownAt(b, time); };
    glm::vec2 direction(0.0f);
    if (down(k.up, GLFW_KEY_UP))
        direction.y += 1.0f;
    if (down(k.down, GLFW_KEY_DOWN))
        direction.y -= 1.0f;
    if (down(k.left, GLFW_KEY_LEFT))
        direction.x -= 1.0f;
    if (down(k.right, GLFW_KEY_RIGHT))
        direction.x += 1.0f;
    // Diagonals are not faster.
    const float length = glm::length(direction);
    // Opposite keys cancel to zero, and a diagonal such as (1, 1) becomes (0.707, 0.707).
    return length > 0.001f ? direction / length : glm::vec2(0.0f);
}

SoundResource* LoadSound(const char* name)
{
    SoundResource* sound = nullptr;
    if (!GetSound(name, sound))
        return nullptr;
    return sound;
}

bool IsWindowOpen(const char* name)
{
    GameWindowManager* manager = GameWindowManager::Instance();
    // A missing manager or window counts as closed.
    const GameWindow* window = manager ? manager->FindWindow(name) : nullptr;
    return window && window->isOpen;
}

} // namespace

CharacterControllerComponent* PlayerController() { return Game().playerController; }

void SteerPlayer()
{
    CharacterControllerComponent* controller = Game().playerController;
    if (!controller || !controller->entity)
        return;
    // When the controller is not steering, StopSteering keeps keys held meanwhile from being
    // counted once steering resumes.
    if (controller->enabled && controller->entity->IsActive())
        controller->Steer();
    else
        controller->StopSteering();
}

CharacterControllerComponent::~CharacterControllerComponent()
{
    // GameIfAny is used so that destruction after the game slots are gone does not touch them.
    if (GameSlots* game = GameIfAny())
        LeaveSlot(game->playerController, this);
}

void CharacterControllerComponent::OnDestroy()
{
    // Ghosts read the player through the slot; a reload must not leave it dangling.
    LeaveSlot(Game().playerController, this);
}

void CharacterControllerComponent::Start()
{
    Game().playerController = this;
    moveSpeed = 5.0f;
    crackInitialised = false;
    isInvulnerable = false;
    hitCount = 0;
    // Each Start makes a new "Audio" entity for the radar voice, separate from the player's own
    // AudioComponent that plays the crack.
    Entity* audio = CreateEntity("Audio");
    radarVoice = AddComponent<AudioComponent>(audio);
    if (SoundResource* radar = LoadSound("Radar_03"); radar && radarVoice)
        radarVoice->sound = radar;
    Game().playerCollisionEnabled = true;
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
        crack->SetEnabled(false);
        crack->SetCrackProgress(CrackProgress());
    }
    crackInitialised = true;
}

void CharacterControllerComponent::Steer()
{
    PhysicsComponent* body = GetComponent<PhysicsComponent>(entity);
    if (!body) {
        if (!warnedNoPhysics)
            Warning(entity->name + ": CharacterControllerComponent needs a PhysicsComponent to move; the player stays put.");
        warnedNoPhysics = true;
        return;
    }
    const double until = CurrentBackend().LastPollTime();
    // The window runs from the last steered time to the latest poll. On the first steer both ends
    // equal the latest poll, so nothing moves. The min keeps a poll time that went backwards from
    // widening the window.
    const double from = steered ? std::min(steeredUntil, until) : until;
    steered = true;
    steeredUntil = until;
    const glm::vec2 held = HeldMove(from, until);
    const float dt = static_cast<float>(Frame().deltaTime);
    // Paused (or the first frame): presses meanwhile move nothing later.
    if (!(dt > 0.0f)) {
        body->velocity = glm::vec2(0.0f);
        return;
    }
    FreeFromWalls();
    // The frame's integration moves the body velocity x dt: exactly `held`.
    body->velocity = AroundCorners(held) / dt;
}

void CharacterControllerComponent::StopSteering() { steered = false; }

glm::vec2 CharacterControllerComponent::HeldMove(double from, double to) const
{
    // An empty or reversed window moves nothing.
    if (!(to > from))
        return glm::vec2(0.0f);
    const WalkKeys keys = BoundWalkKeys();
    std::vector<double> times = KeyEdgesBetween(MoveKeys(), from, to);
    times.insert(times.begin(), from);
    times.push_back(to);
    glm::vec2 move(0.0f);
    for (size_t i = 0; i + 1 < times.size(); ++i) {
        const double a = times[i], b = times[i + 1];
        // Each span between key edges uses the direction at its midpoint. For example, right held
        // 0.01 s of the window gives x = 0.01 × 5 = 0.05.
        if (b > a)
            move += DirectionAt(keys, 0.5 * (a + b)) * static_cast<float>(b - a);
    }
    return move * moveSpeed;
}

glm::vec2 CharacterControllerComponent::AroundCorners(glm::vec2 move) const
{
    const auto* box = GetComponent<SquareColliderComponent>(entity);
    const float length = glm::length(move);
    // A diagonal slides along a wall by itself; only a straight walk is turned.
    if (!box || !box->enabled || box->isTrigger || !(length > 0.0f) || (move.x != 0.0f && move.y != 0.0f))
        return move;
    const glm::vec2 ahead = move / length;
    // The perpendicular axis comes from the absolute components, so both signs are tried through
    // `side` below.
    const glm::vec2 across(std::abs(ahead.y), std::abs(ahead.x));
    const WorldBox here = GetWorldBox(*box);
    // The probe looks at least one grid step ahead, so a very short move still detects the wall.
    const float probe = std::max(length, kProbeStep);
    if (!OverlapsWalls(Shifted(here, ahead * probe)))
        return move;
    // The nearest side step, up to kCornerReach, after which the way ahead is free.
    for (float step = kProbeStep; step <= kCornerReach + 1e-4f; step += kProbeStep)
        for (float side : {1.0f, -1.0f}) {
            const WorldBox beside = Shifted(here, across * (side * step));
            // A side step counts only if the box fits there and the way ahead from there is also
            // free.
            if (OverlapsWalls(beside) || OverlapsWalls(Shifted(beside, ahead * probe)))
                continue;
            // Round the corner at walking speed, no further than needed.
            const float nudge = std::min(length, step);
            // The total move keeps its length. For example, moving (0.08, 0) with a free step at
            // 0.0625 gives (0.0175, 0.0625).
            return across * (side * nudge) + ahead * (length - nudge);
        }
    return move;
}

void CharacterControllerComponent::FreeFromWalls()
{
    const auto* box = GetComponent<SquareColliderComponent>(entity);
    if (!box || !box->enabled || box->isTrigger)
        return;
    const WorldBox here = GetWorldBox(*box);
    if (!OverlapsWalls(here))
        return;
    // If no free place lies within kFreeingReach on the 1/16 grid, the player is left where he is.
    if (const std::optional<glm::vec2> offset = NearestFreeOffset(here, kFreeingReach, kProbeStep)) {
        const glm::vec3 p = entity->transform.WorldPosition();
        entity->transform.SetWorldPosition({p.x + offset->x, p.y + offset->y, p.z});
        Log(entity->name + " was inside a wall: moved to the nearest free place.");
    }
}

void CharacterControllerComponent::Move()
{
    const PhysicsComponent* body = GetComponent<PhysicsComponent>(entity);
    if (!body)
        return;
    // Walking shows only while the player really gets somewhere: pressed
    // against a wall the legs stop.
    const glm::vec3 position = entity->transform.WorldPosition();
    // Both a real position change and a nonzero velocity are needed, so pushing against a wall
    // shows no walking.
    const bool moved = glm::length(glm::vec2(position - lastPosition)) > 1e-4f;
    lastPosition = position;
    AnimateWalk(glm::length(body->velocity) > 0.001f && moved);
}

void CharacterControllerComponent::AnimateWalk(bool moving)
{
    AnimationComponent* walk = GetComponent<AnimationComponent>(entity);
    if (!walk || walk->clip.frameCount <= 0)
        return;
    // Only changes of state act, so a walk already playing is not restarted every frame.
    if (moving && !walk->playing) {
        walk->clip.frameDuration = kWalkFrameSeconds;
        walk->Play(true);
    } else if (!moving && walk->playing) {
        // Standing shows the first frame, the standing pose.
        walk->playing = false;
        walk->currentFrame = 0;
        // The standing frame is put on the sprite directly, since the clip is no longer playing to
        // set it.
        if (Texture* standing = walk->clip.GetFrameTexture(0))
            if (SpriteComponent* sprite = GetComponent<SpriteComponent>(entity))
                sprite->material.SetTexture(standing);
    }
}

void CharacterControllerComponent::BeepRadar()
{
    // While the window is closed the timer is frozen, and volume and interval keep their last
    // values.
    if (!IsWindowOpen("EMFWindow"))
        return;
    EMFCameraComponent* lamps = Game().emfCamera;
    const EmfLights lights = lamps ? lamps->Lights() : EmfLights{};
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
    // The timer runs up before it is checked. Going from green (timer 1.0) to red (0.25) beeps at
    // once, then every 0.25 s.
    if (interval <= beepTimer) {
        beepTimer = 0.0f;
        // At its volume from its first sample: at 0 while the light is green.
        if (radarVoice && radarVoice->sound)
            radarVoice->PlayAtVolume(volume);
        // Beeped is reported on every beep, including silent green ones.
        if (lamps)
            lamps->Beeped();
    }
    beepTimer += static_cast<float>(Frame().deltaTime);
}

void CharacterControllerComponent::Recentre()
{
    const int space = ActionKeyState(GameAction::Recentre);
    if (space != KEY_PRESSED && space != KEY_HELD)
        return;
    // A fresh press glides the window to the player; holding the key keeps it snapped there.
    if (space == KEY_PRESSED)
        GlideGameWindowToPlayer(entity);
    else
        SnapGameWindowToPlayer(entity);
}

void CharacterControllerComponent::Reset() { entity->transform.SetWorldPosition(respawnPosition); }

void CharacterControllerComponent::OnTrigger(Collider* other)
{
    if (isInvulnerable || !other)
        return;
    Entity* touched = other->GetEntity();
    // Once an end screen is up the game is over: a ghost still roaming under
    // the win screen must not turn it into a loss or crack the screen again.
    if (HasComponent<GhostComponent>(touched) && !IsWindowOpen("WinScreenWindow") && !IsWindowOpen("LoseScreenWindow"))
        TakeGhostHit(touched);
    // Touching a door's collider makes its newPlayerPosition the point that Reset returns to.
    if (NextLevelColliderComponent* door = GetComponent<NextLevelColliderComponent>(touched))
        respawnPosition = door->newPlayerPosition;
    if (HasComponent<WinWindowComponent>(touched)) {
        if (GameWindowManager* manager = GameWindowManager::Instance())
            if (GameWindow* win = manager->FindWindow("WinScreenWindow"))
                win->isOpen = true;
        if (const GameEvents* events = Ctx().gameEvents; events && events->playerWon)
            events->playerWon();
    }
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
    // The check is >=, so playerLost is raised again on every hit past the sixth.
    if (hitCount >= kLosingHits)
        if (const GameEvents* events = Ctx().gameEvents; events && events->playerLost)
            events->playerLost();
}

void CharacterControllerComponent::ResetHits()
{
    hitCount = 0;
    if (VoronoiCrackPost* crack = MainCrackEffect())
        crack->SetCrackProgress(CrackProgress());
}

float CharacterControllerComponent::CrackProgress() const { return CrackProgressFor(hitCount); }

void CharacterControllerComponent::CrackAtGhost(Entity* ghost)
{
    VoronoiCrackPost* crack = MainCrackEffect();
    if (!crack)
        return;
    crack->SetEnabled(true);
    // What the cracked window shows from now on, not a first step of its own.
    crack->SetCrackProgress(CrackProgress());
    GameWindowManager* manager = GameWindowManager::Instance();
    if (!manager)
        return;
    // The centre comes from the first window whose camera follows it. Window-relative coordinates
    // are scaled by the window's size and shifted by its position. For example, c (0.5, 0.5), size
    // (0.4, 0.3) and position (0.1, 0.2) give (0.3, 0.35).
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
    out["enabled"] = enabled;
}

void CharacterControllerComponent::from_json(const nlohmann::json& in)
{
    // Only "enabled" and "moveSpeed" are read back, matching what to_json writes.
    ReadBool(in, "enabled", enabled);
    ReadFloat(in, "moveSpeed", moveSpeed);
}
