#include "audio/Audio.h"

#include <cstdlib>

AudioSystem* audioSystem = nullptr;
ChannelGroup* sfxGroup = nullptr;
ChannelGroup* musicGroup = nullptr;

namespace {

// The handles live for the whole run, but the output device is closed at exit
// so that OpenAL does not complain about it and a file-writing driver can
// finish its file. Anything that touches the handles later finds a closed
// system and does nothing.
void CloseAudioAtExit()
{
    if (audioSystem)
        audioSystem->Close();
}

} // namespace

void StartAudio(unsigned flags, const AudioInitOptions* options)
{
    if (audioSystem)
        return;
    if (AudioSystem::Create(&audioSystem) != AUDIO_OK || !audioSystem)
        return;
    audioSystem->Init(kAudioChannels, flags, options);
    audioSystem->CreateChannelGroup("sfx", &sfxGroup);
    audioSystem->CreateChannelGroup("music", &musicGroup);
    std::atexit(CloseAudioAtExit);
}

void UpdateAudio()
{
    if (audioSystem)
        audioSystem->Update();
}
