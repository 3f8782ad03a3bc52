#include "audio/AudioComponent.h"

#include <nlohmann/json.hpp>

#include "audio/Audio.h"
#include "audio/SoundResource.h"
#include "base/Log.h"
#include "ecs/JsonReaders.h"

void AudioComponent::Play()
{
    const AudioState& audio = Audio();
    if (!audio.audioSystem) {
        ReportAudioFailure(AUDIO_ERR_UNINITIALIZED);
        return;
    }
    // The engine reports its own failure (a missing sound included).
    audio.audioSystem->PlaySound(sound ? sound->sound : nullptr, audio.sfxGroup, false, &channel);
    channel.SetChannelGroup(audio.sfxGroup);
}

void AudioComponent::PlayAtVolume(float gain)
{
    const AudioState& audio = Audio();
    if (!audio.audioSystem) {
        ReportAudioFailure(AUDIO_ERR_UNINITIALIZED);
        return;
    }
    // Started paused and unpaused once its gain is set: a voice started
    // sounding would be mixed at full gain until the gain reached it.
    audio.audioSystem->PlaySound(sound ? sound->sound : nullptr, audio.sfxGroup, true, &channel);
    channel.SetVolume(gain);
    channel.SetChannelGroup(audio.sfxGroup);
    channel.SetPaused(false);
}

void AudioComponent::Start()
{
    if (playOnAwake && sound)
        Play();
}

void AudioComponent::Update()
{
    // A sound the engine refused would fail again every frame.
    if (!loop || !sound || !sound->sound)
        return;
    bool playing = false;
    channel.IsPlaying(&playing);
    if (!playing)
        Play();
}

void AudioComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "AudioComponent";
    out["enabled"] = enabled;
    out["filename"] = sound ? sound->name : std::string();
    out["playOnAwake"] = playOnAwake;
    out["loop"] = loop;
    out["range"] = range;
    out["volume"] = volume;
}

void AudioComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    // An absent "filename" asks for the name "", which no file has.
    std::string name;
    ReadString(in, "filename", name);
    SoundResource* loaded = nullptr;
    if (GetSound(name, loaded) && loaded)
        sound = loaded;
    else
        Error("Could not load sound: " + name);
    ReadBool(in, "playOnAwake", playOnAwake);
    ReadBool(in, "loop", loop);
    ReadFloat(in, "range", range);
    ReadFloat(in, "volume", volume);
}

AudioComponent::~AudioComponent() { channel.Stop(); }
