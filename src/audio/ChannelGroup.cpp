/*
 * Stores a group's pause and mute flags and pushes them to every voice of the group through the
 * system's voice pool; Stop retires those voices.
 */
#include "audio/ChannelGroup.h"

#include "audio/AudioSystem.h"

AudioResult ChannelGroup::SetPaused(bool value)
{
    // The flag is stored before the check, so a change made while the system is down still holds
    // and is read whenever a voice of the group is next applied.
    paused = value;
    if (!system->initialized)
        return AUDIO_ERR_UNINITIALIZED;
    system->output.MakeCurrent();
    system->voices.ApplyGroup(this);
    return AUDIO_OK;
}

AudioResult ChannelGroup::GetPaused(bool* value) const
{
    if (!value)
        return AUDIO_ERR_INVALID_PARAM;
    *value = paused;
    return AUDIO_OK;
}

AudioResult ChannelGroup::SetMute(bool value)
{
    muted = value;
    if (!system->initialized)
        return AUDIO_ERR_UNINITIALIZED;
    system->output.MakeCurrent();
    system->voices.ApplyGroup(this);
    return AUDIO_OK;
}

AudioResult ChannelGroup::GetMute(bool* value) const
{
    if (!value)
        return AUDIO_ERR_INVALID_PARAM;
    *value = muted;
    return AUDIO_OK;
}

AudioResult ChannelGroup::Stop()
{
    if (!system->initialized)
        return AUDIO_ERR_UNINITIALIZED;
    system->output.MakeCurrent();
    system->voices.StopGroup(this);
    return AUDIO_OK;
}
