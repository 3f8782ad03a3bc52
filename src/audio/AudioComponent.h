// An entity's voice: one sound and the channel it last played on. Game code
// mostly uses it as a slot: put the wanted sound in, then Play. It can play on
// Start and can loop; range and volume are stored only (there is no
// positional audio).
#pragma once
#include <string>

#include "audio/Channel.h"
#include "ecs/Component.h"

class SoundResource;

class AudioComponent : public Component {
public:
    SoundResource* sound = nullptr; // owned by the engine's audio (GetSound)
    bool playOnAwake = false;
    bool loop = false;
    float range = 0.0f;
    float volume = 1.0f;
    Channel channel; // of the last Play

    // Plays the current sound on "sfx" into `channel`. A voice still sounding
    // from an earlier Play goes on.
    void Play();
    // Play with the voice's gain set before it sounds (`volume` is not used:
    // it is stored only).
    void PlayAtVolume(float gain);

    void Start() override;
    // A looping component plays whenever its channel has gone quiet: on its
    // first update and on the first update after each end of the sound.
    void Update() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;
    ~AudioComponent() override;
};
