// The fixed set of OpenAL sources the system plays on, created once at init.
// A voice is active from the moment a sound is put on it until the sound ends
// or is stopped; its generation then moves on (see Channel).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/AudioResult.h"

class ChannelGroup;
class Sound;

struct Voice {
    unsigned source = 0;
    uint32_t generation = 1; // handles start at 0, so a fresh handle never matches by accident
    bool active = false;
    bool paused = false;     // the channel's own pause flag
    float volume = 1.0f;
    ChannelGroup* group = nullptr;
    const Sound* sound = nullptr;
    uint64_t startSerial = 0; // order of starting; the oldest voice is taken when all are busy
};

class VoicePool {
public:
    AudioResult Create(int count, float maxGain);
    void Destroy();
    int Count() const { return static_cast<int>(voices.size()); }
    float MaxGain() const { return maxGain; }

    // The voice a handle names, or null when the handle is stale or its sound
    // has ended (the voice is retired on the way).
    Voice* Find(int slot, uint32_t generation);
    Voice& At(int slot) { return voices[static_cast<size_t>(slot)]; }

    // Puts a sound on a free voice (taking the oldest when none is free) and
    // starts it unless it or its group is paused. Returns the slot.
    int Start(const Sound& sound, ChannelGroup* group, bool paused);
    // Stops a voice and frees it for the next sound.
    void Retire(Voice& voice);
    // Retires every voice whose sound has played to its end.
    void RetireEnded();

    // Brings the voice's OpenAL gain and run state in line with its flags and
    // its group's. Whole groups go through ApplyGroup so that their voices
    // pause and resume on the same sample.
    void Apply(Voice& voice);
    void ApplyGroup(const ChannelGroup* group);
    // Retires every voice of the group.
    void StopGroup(const ChannelGroup* group);
    // Retires every voice playing the sound.
    void StopSound(const Sound* sound);

private:
    bool HasEnded(const Voice& voice) const;
    void SetGain(const Voice& voice) const;
    bool ShouldRun(const Voice& voice) const;

    std::vector<Voice> voices;
    std::vector<unsigned> toPlay;
    std::vector<unsigned> toPause;
    uint64_t nextSerial = 1;
    float maxGain = 1.0f;
};
