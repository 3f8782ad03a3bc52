// A handle to one playing sound: a voice slot plus the generation the voice had
// when the sound started. The generation moves on whenever the voice ends, is
// stopped or is taken for another sound, so an old handle never reaches a
// newer sound: it reads as not playing and its other calls do nothing.
// A default-constructed channel never played and reads as not playing.
#pragma once
#include <cstdint>

#include "audio/AudioResult.h"

class AudioSystem;
class ChannelGroup;
struct Voice;

class Channel {
public:
    Channel() = default;

    // *playing is set to false for a null or stale handle (which also returns
    // AUDIO_ERR_INVALID_HANDLE). A sound waiting in a paused group is playing.
    AudioResult IsPlaying(bool* playing) const;
    AudioResult Stop();
    // Linear gain; above 1 amplifies (up to OpenAL Soft's limit of 16).
    AudioResult SetVolume(float volume);
    AudioResult GetVolume(float* volume) const;
    // The channel's own pause flag; it sounds only when neither it nor its group is paused.
    AudioResult SetPaused(bool paused);
    // Moves the voice into another group (null: no group) and takes on its pause and mute.
    AudioResult SetChannelGroup(ChannelGroup* group);

    bool IsNull() const { return system == nullptr; }

private:
    friend class AudioSystem;
    Channel(AudioSystem* owner, int voiceSlot, uint32_t voiceGeneration)
        : system(owner), slot(voiceSlot), generation(voiceGeneration) {}
    Voice* Live() const;

    AudioSystem* system = nullptr;
    int slot = -1;
    uint32_t generation = 0;
};
