// A named set of voices that pause and mute together ("sfx", "music"). Muting
// silences the voices but keeps each voice's own volume for when it unmutes; a
// sound played into a paused group waits and starts when the group resumes.
#pragma once
#include <string>

#include "audio/AudioResult.h"

class AudioSystem;

class ChannelGroup {
public:
    const std::string& GetName() const { return name; }
    AudioResult SetPaused(bool value);
    AudioResult GetPaused(bool* value) const;
    AudioResult SetMute(bool value);
    AudioResult GetMute(bool* value) const;
    // Stops every voice of the group; their channels then read as not playing.
    AudioResult Stop();

    bool IsPaused() const { return paused; }
    bool IsMuted() const { return muted; }

private:
    friend class AudioSystem;
    friend class Channel;
    AudioSystem* system = nullptr;
    std::string name;
    bool paused = false;
    bool muted = false;
};
