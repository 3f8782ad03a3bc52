// The game's audio handles: the system and the groups "sfx" (every sound the
// game plays) and "music" (which only follows "sfx" when the game pauses or
// mutes), the listener and the sounds loaded through the system. Owned by the
// engine (app/Engine), reached as Audio(); each test gets a fresh one.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "audio/AudioSystem.h"

class ListenerComponent;
class SoundResource;

struct AudioState {
    AudioState();
    // Closes the output device and frees the system with its sounds: the
    // handles below die with it.
    ~AudioState();
    AudioState(const AudioState&) = delete;
    AudioState& operator=(const AudioState&) = delete;

    AudioSystem* audioSystem = nullptr;
    ChannelGroup* sfxGroup = nullptr;
    ChannelGroup* musicGroup = nullptr;
    // The one listening entity, null while there is none; it leaves the slot
    // when it is destroyed.
    ListenerComponent* currentListener = nullptr;
    // Sounds by asset name (GetSound). Here, not in the resource cache: a
    // sound belongs to the system that decoded it and goes with it.
    std::map<std::string, std::unique_ptr<SoundResource>> sounds;
};

// The current engine's audio.
AudioState& Audio();
// The same, or null when no engine is current: for destructors.
AudioState* AudioIfAny();

inline constexpr int kAudioChannels = 32;

// Start-up: creates and initialises the system with 32 channels, then the
// groups "sfx" and "music". Failures print "FMOD broke" and start-up goes on
// with whatever handles exist. Runs once per engine; later calls do nothing,
// so a test that wants another output (AUDIO_INIT_CAPTURE, or a device name
// no backend knows for the silent output that follows the scripted clock)
// starts audio itself before the game's start-up does.
void StartAudio(unsigned flags = AUDIO_INIT_NORMAL, const AudioInitOptions* options = nullptr);
// Frame loop: one Update of the system.
void UpdateAudio();
