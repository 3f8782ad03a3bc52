// Plays an animation clip on its entity's sprite by swapping the sprite's
// texture from key frame to key frame. A component starts stopped; Play
// starts it, or the scene's "playOnStart" (looping). With frameDuration 0 (no
// clip sets it; the scene's "frameSeconds" may) a playing clip advances one
// key frame per update.
#pragma once
#include "ecs/Component.h"
#include "render/AnimationResource.h"

class AnimationComponent : public Component {
public:
    AnimationResource clip{""}; // a copy of the cached clip; empty until one is read
    int32_t currentFrame = 0;
    float timer = 0.0f;
    bool playing = false;
    bool loop = false;
    bool finishedThisUpdate = false; // set on the update that wraps or reaches the end
    bool playOnStart = false;        // loops from the start (markers that pulse on their own)

    // Restarts the clip from its first key frame on the next update.
    void Play(bool looping);

    void Start() override;
    void Update() override;
    void to_json(nlohmann::json& out) const override;
    // "enabled", "AnimationClip" (a clip file), and optionally "playOnStart"
    // and "frameSeconds".
    void from_json(const nlohmann::json& in) override;
};
