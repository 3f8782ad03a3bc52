/*
 * Plays a clip by swapping key-frame textures onto the entity's sprite. Play resets the clip. Each
 * Update counts the timer down by the frame's delta. Once the timer reaches zero, Update steps one
 * key frame, wrapping or stopping at frameCount, and puts that frame's texture on the entity's
 * SpriteComponent. to_json and from_json carry the settings and the clip's name.
 */
#include "render/AnimationComponent.h"

#include <nlohmann/json.hpp>

#include "base/FrameState.h"
#include "ecs/JsonReaders.h"
#include "resources/ResourceCache.h"
#include "render/Sprite.h"

void AnimationComponent::Play(bool looping)
{
    playing = true;
    loop = looping;
    currentFrame = 0;
    timer = 0.0f;
}

void AnimationComponent::Start()
{
    if (playOnStart)
        Play(true);
}

void AnimationComponent::Update()
{
    // Cleared on every update, so it is true for only the one update that wrapped or stopped.
    finishedThisUpdate = false;
    if (!playing)
        return;
    // With frameDuration 0.1 and 16 ms frames, the timer reaches zero on the seventh update and is
    // then set back to 0.1; the overshoot is dropped, not carried.
    timer -= static_cast<float>(Frame().deltaTime);
    if (timer > 0.0f)
        return;
    int32_t next = currentFrame + 1;
    if (next >= clip.frameCount) {
        if (loop) {
            next = 0;
        } else {
            playing = false;
            next = clip.frameCount - 1;
        }
        finishedThisUpdate = true;
    }
    currentFrame = next;
    if (!playing) {
        timer = 0.0f;
        return;
    }
    // A frame whose texture did not load leaves the previous picture up.
    if (Texture* texture = clip.GetFrameTexture(currentFrame))
        if (SpriteComponent* sprite = GetComponent<SpriteComponent>(entity))
            sprite->material.SetTexture(texture);
    timer = clip.frameDuration;
}

void AnimationComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "AnimationComponent";
    out["enabled"] = enabled;
    out["playOnStart"] = playOnStart;
    out["AnimationClip"] = clip.name;
    out["frameSeconds"] = clip.frameDuration;
}

void AnimationComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadBool(in, "playOnStart", playOnStart);
    std::string name;
    if (ReadString(in, "AnimationClip", name)) {
        AnimationResource* cached = nullptr;
        // A copy of the cached clip, so a frameSeconds read below changes this component's clip
        // only.
        if (GetResource(name, cached) && cached)
            clip = *cached;
    }
    float seconds = 0.0f;
    if (ReadFloat(in, "frameSeconds", seconds) && seconds > 0.0f)
        clip.frameDuration = seconds;
}
