/*
 * Manages a fixed array of OpenAL sources as reusable voices. Start claims a free slot or takes
 * the oldest, Retire stops a source, detaches its buffer and bumps the generation, and Apply and
 * ApplyGroup turn each voice's volume, pause and group flags into OpenAL gain and play or pause
 * calls. Ended sounds are found lazily when Find, Start, Apply or ApplyGroup check the source
 * state.
 */
#include "audio/VoicePool.h"

#include <cmath>

#include <AL/al.h>
#include <AL/alext.h>

#include "audio/ChannelGroup.h"
#include "audio/Sound.h"

AudioResult VoicePool::Create(int count, float gainLimit)
{
    Destroy();
    std::vector<ALuint> sources(static_cast<size_t>(count));
    // Clears any pending error so the check below reports only alGenSources.
    alGetError();
    alGenSources(count, sources.data());
    if (alGetError() != AL_NO_ERROR)
        return AUDIO_ERR_INTERNAL;
    maxGain = gainLimit;
    // With this extension, sources are flagged to send their channels straight to the matching
    // output channels without remixing.
    const bool directChannels = alIsExtensionPresent("AL_SOFT_direct_channels");
    voices.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const ALuint source = sources[static_cast<size_t>(i)];
        voices[static_cast<size_t>(i)].source = source;
        // Plain 2D playback: no distance, no panning, gains up to the limit.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcef(source, AL_MAX_GAIN, maxGain);
        if (directChannels)
            alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
    toPlay.reserve(voices.size());
    toPause.reserve(voices.size());
    return alGetError() == AL_NO_ERROR ? AUDIO_OK : AUDIO_ERR_INTERNAL;
}

void VoicePool::Destroy()
{
    for (Voice& voice : voices) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        alDeleteSources(1, &voice.source);
    }
    voices.clear();
}

bool VoicePool::HasEnded(const Voice& voice) const
{
    ALint state = AL_INITIAL;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    // Only AL_STOPPED counts as ended: a rewound source reports AL_INITIAL and a paused one
    // AL_PAUSED, so neither is retired here.
    return state == AL_STOPPED;
}

Voice* VoicePool::Find(int slot, uint32_t generation)
{
    if (slot < 0 || slot >= Count())
        return nullptr;
    Voice& voice = At(slot);
    if (!voice.active || voice.generation != generation)
        return nullptr;
    if (HasEnded(voice)) {
        Retire(voice);
        return nullptr;
    }
    return &voice;
}

int VoicePool::Start(const Sound& sound, ChannelGroup* group, bool paused)
{
    int slot = -1;
    RetireEnded();
    for (int i = 0; i < Count() && slot < 0; ++i)
        if (!At(i).active)
            slot = i;
    // Every voice is busy: the one with the smallest startSerial, the earliest started, is taken
    // and retired first. With serials 4, 2, 7, slot 1 is chosen.
    if (slot < 0) {
        slot = 0;
        for (int i = 1; i < Count(); ++i)
            if (At(i).startSerial < At(slot).startSerial)
                slot = i;
        Retire(At(slot));
    }
    Voice& voice = At(slot);
    voice.active = true;
    voice.paused = paused;
    voice.volume = 1.0f;
    voice.group = group;
    voice.sound = &sound;
    voice.startSerial = nextSerial++;
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(sound.buffer));
    // Apply plays the source unless the voice or its group is paused; a paused start leaves it in
    // AL_INITIAL until resumed.
    Apply(voice);
    return slot;
}

void VoicePool::Retire(Voice& voice)
{
    // Rewind leaves the source in its initial state, so a new sound on it is
    // not mistaken for one that has ended.
    alSourceStop(voice.source);
    alSourceRewind(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.active = false;
    voice.paused = false;
    voice.group = nullptr;
    voice.sound = nullptr;
    // The bump makes every Channel still holding the old generation fail Find.
    ++voice.generation;
}

void VoicePool::RetireEnded()
{
    for (Voice& voice : voices)
        if (voice.active && HasEnded(voice))
            Retire(voice);
}

void VoicePool::SetGain(const Voice& voice) const
{
    float gain = voice.group && voice.group->IsMuted() ? 0.0f : voice.volume;
    // Written as !(gain >= 0) so NaN, which fails every comparison, is caught along with
    // negatives; the result is then clamped to maxGain.
    if (!(gain >= 0.0f))
        gain = 0.0f; // negative or NaN
    alSourcef(voice.source, AL_GAIN, std::fmin(gain, maxGain));
}

bool VoicePool::ShouldRun(const Voice& voice) const
{
    return !voice.paused && !(voice.group && voice.group->IsPaused());
}

void VoicePool::Apply(Voice& voice)
{
    if (!voice.active)
        return;
    if (HasEnded(voice)) {
        Retire(voice);
        return;
    }
    SetGain(voice);
    ALint state = AL_INITIAL;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    // Play is sent only when not already playing and pause only when playing, so repeated Apply
    // calls neither restart nor re-pause a source.
    if (ShouldRun(voice) && state != AL_PLAYING)
        alSourcePlay(voice.source);
    else if (!ShouldRun(voice) && state == AL_PLAYING)
        alSourcePause(voice.source);
}

void VoicePool::ApplyGroup(const ChannelGroup* group)
{
    toPlay.clear();
    toPause.clear();
    for (Voice& voice : voices) {
        if (!voice.active || voice.group != group)
            continue;
        if (HasEnded(voice)) {
            Retire(voice);
            continue;
        }
        SetGain(voice);
        ALint state = AL_INITIAL;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (ShouldRun(voice) && state != AL_PLAYING)
            toPlay.push_back(voice.source);
        else if (!ShouldRun(voice) && state == AL_PLAYING)
            toPause.push_back(voice.source);
    }
    // Batched into one alSourcePausev and one alSourcePlayv so the group's voices change state
    // together.
    if (!toPause.empty())
        alSourcePausev(static_cast<ALsizei>(toPause.size()), toPause.data());
    if (!toPlay.empty())
        alSourcePlayv(static_cast<ALsizei>(toPlay.size()), toPlay.data());
}

void VoicePool::StopGroup(const ChannelGroup* group)
{
    for (Voice& voice : voices)
        if (voice.active && voice.group == group)
            Retire(voice);
}

void VoicePool::StopSound(const Sound* sound)
{
    // Matched by pointer, so every voice using the sound is retired whatever its group.
    for (Voice& voice : voices)
        if (voice.active && voice.sound == sound)
            Retire(voice);
}
