// Our audio engine: one system that owns an output (see AudioOutput), a fixed
// set of voices, the channel groups and every sound it has loaded. Sounds are
// 2D, decoded whole at load and kept until the system closes.
//
// The calls the game checks (Create, Init, CreateChannelGroup, CreateSound,
// PlaySound, Update) print "FMOD broke" on the standard error stream when they
// fail, so callers need not; the others only return their code.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioOutput.h"
#include "audio/AudioResult.h"
#include "audio/Channel.h"
#include "audio/ChannelGroup.h"
#include "audio/Sound.h"
#include "audio/VoicePool.h"

struct AudioInitOptions {
    // Playback device to open; null for the default one. A name no backend
    // knows forces the silent output, as on a machine without sound.
    const char* deviceName = nullptr;
    // Rate of the silent and capture outputs.
    int sampleRate = 44100;
};

class AudioSystem {
public:
    static AudioResult Create(AudioSystem** system);
    // Closes the system and frees it. Handles into it must not be used afterwards.
    void Release();

    AudioResult Init(int maxChannels, unsigned flags = AUDIO_INIT_NORMAL, const AudioInitOptions* options = nullptr);
    // Stops everything and frees the output, the voices and the sounds' data.
    // The object, its groups and sounds stay valid; later calls report
    // AUDIO_ERR_UNINITIALIZED and channels read as not playing.
    void Close();

    AudioResult CreateChannelGroup(const std::string& name, ChannelGroup** group);
    // mode: AUDIO_MODE_2D (the only kind). Each call loads the file anew.
    AudioResult CreateSound(const std::string& path, unsigned mode, Sound** sound);
    // Stops the voices playing the sound and frees it. The game keeps its
    // sounds for the whole run; tools that load many use this.
    AudioResult ReleaseSound(Sound* sound);
    // Plays the sound from its start on a free voice (the oldest voice is
    // taken when all are busy) in the given group (null: none). channel may be
    // null. A voice already playing the sound goes on.
    AudioResult PlaySound(Sound* sound, ChannelGroup* group, bool paused, Channel* channel);
    // Once per frame: frees voices whose sounds have ended; the silent output
    // also mixes the time that has passed since the last call.
    AudioResult Update();

    bool IsInitialized() const { return initialized; }
    AudioOutputKind GetOutputKind() const { return output.Kind(); }
    int GetSampleRate() const { return output.SampleRate(); }
    int GetVoiceCount() const { return voices.Count(); }
    // Voices holding a sound now (playing, paused or waiting for their group).
    int GetActiveVoiceCount();
    // Highest gain a channel can take.
    float GetMaxVolume() const { return voices.MaxGain(); }
    // The gain of the whole mix, 0..1 (clamped), applied after every voice's
    // own volume and its group's mute. Kept across a later Init.
    AudioResult SetMasterVolume(float value);
    float GetMasterVolume() const { return masterVolume; }

    // Capture output only (AUDIO_INIT_CAPTURE): mixes the next `frames` stereo
    // frames into out (interleaved L, R floats, unclipped, no limiter). This is
    // the capture's clock: nothing advances between calls.
    AudioResult RenderFrames(float* out, int frames);

private:
    friend class Channel;
    friend class ChannelGroup;
    AudioSystem() = default;
    AudioResult InitOutput(int maxChannels, unsigned flags, const AudioInitOptions* options);

    bool initialized = false;
    float masterVolume = 1.0f;
    AudioOutput output;
    VoicePool voices;
    std::vector<std::unique_ptr<ChannelGroup>> groups;
    std::vector<std::unique_ptr<Sound>> sounds;
};
