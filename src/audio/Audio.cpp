#include "audio/Audio.h"

#include "audio/ListenerComponent.h"
#include "audio/SoundResource.h"
#include "base/Context.h"

AudioState::AudioState() = default;

AudioState::~AudioState()
{
    // The output device is closed here, so that OpenAL does not complain
    // about it and a file-writing driver can finish its file.
    sounds.clear();
    if (audioSystem)
        audioSystem->Release();
}

AudioState& Audio() { return *Ctx().audio; }

AudioState* AudioIfAny() { return HasContext() ? Ctx().audio : nullptr; }

void StartAudio(unsigned flags, const AudioInitOptions* options)
{
    AudioState& audio = Audio();
    if (audio.audioSystem)
        return;
    if (AudioSystem::Create(&audio.audioSystem) != AUDIO_OK || !audio.audioSystem)
        return;
    audio.audioSystem->Init(kAudioChannels, flags, options);
    audio.audioSystem->CreateChannelGroup("sfx", &audio.sfxGroup);
    audio.audioSystem->CreateChannelGroup("music", &audio.musicGroup);
}

void UpdateAudio()
{
    if (AudioSystem* system = Audio().audioSystem)
        system->Update();
}
