/*
 * Resolves a handle to its live voice and forwards each call to the system's voice pool. Every
 * call goes through Live first, so a stale handle or a stopped system yields
 * AUDIO_ERR_INVALID_HANDLE; setters change the voice's fields and then call Apply so OpenAL's gain
 * and run state follow them.
 */
#include "audio/Channel.h"

#include "audio/AudioSystem.h"

Voice* Channel::Live() const
{
    if (!system || !system->initialized)
        return nullptr;
    // Made current before Find, which queries the source's OpenAL state and may retire a voice
    // whose sound has ended.
    system->output.MakeCurrent();
    return system->voices.Find(slot, generation);
}

AudioResult Channel::IsPlaying(bool* playing) const
{
    if (!playing)
        return AUDIO_ERR_INVALID_PARAM;
    *playing = Live() != nullptr;
    return *playing ? AUDIO_OK : AUDIO_ERR_INVALID_HANDLE;
}

AudioResult Channel::Stop()
{
    Voice* voice = Live();
    if (!voice)
        return AUDIO_ERR_INVALID_HANDLE;
    system->voices.Retire(*voice);
    return AUDIO_OK;
}

AudioResult Channel::SetVolume(float volume)
{
    Voice* voice = Live();
    if (!voice)
        return AUDIO_ERR_INVALID_HANDLE;
    voice->volume = volume;
    system->voices.Apply(*voice);
    return AUDIO_OK;
}

AudioResult Channel::GetVolume(float* volume) const
{
    if (!volume)
        return AUDIO_ERR_INVALID_PARAM;
    Voice* voice = Live();
    if (!voice)
        return AUDIO_ERR_INVALID_HANDLE;
    *volume = voice->volume;
    return AUDIO_OK;
}

AudioResult Channel::SetPaused(bool paused)
{
    Voice* voice = Live();
    if (!voice)
        return AUDIO_ERR_INVALID_HANDLE;
    voice->paused = paused;
    system->voices.Apply(*voice);
    return AUDIO_OK;
}

AudioResult Channel::SetChannelGroup(ChannelGroup* group)
{
    Voice* voice = Live();
    if (!voice)
        return AUDIO_ERR_INVALID_HANDLE;
    // A group from another system is refused; null takes the voice out of any group.
    if (group && group->system != system)
        return AUDIO_ERR_INVALID_PARAM;
    voice->group = group;
    system->voices.Apply(*voice);
    return AUDIO_OK;
}
