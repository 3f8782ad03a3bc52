/*
 * Implements the audio engine on OpenAL. Init opens an output and a voice pool sized by the
 * channel count. CreateSound decodes a file whole and uploads it as one stereo buffer. PlaySound
 * starts that buffer on a pool voice and hands back a channel holding the voice's slot and
 * generation. Each call that touches OpenAL first makes this system's context current. Groups and
 * Sound objects are owned in vectors and outlive Close, which frees only the OpenAL buffers, the
 * voices and the output; Release closes the system and deletes it.
 */
#include "audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include <AL/al.h>
#include <AL/alext.h>

#include "audio/SoundDecoder.h"
#include "platform/Backend.h"

namespace {

// Init refuses more channels than this. The context is made with room for exactly maxChannels
// sources.
constexpr int kMaxVoices = 256; // OpenAL Soft's default source limit

// The gain a source may be raised to: OpenAL Soft clamps at 1 unless the
// source's AL_MAX_GAIN is raised, and reports its own ceiling (16).
float QueryGainLimit()
{
    // Without the extension the clamp stays at 1, and a reported limit below 1 is also treated as
    // 1.
    if (!alIsExtensionPresent("AL_SOFT_gain_clamp_ex"))
        return 1.0f;
    const float limit = alGetFloat(AL_GAIN_LIMIT_SOFT);
    return limit >= 1.0f ? limit : 1.0f;
}

// Uploads interleaved stereo floats, as 16-bit samples where float buffers are missing.
bool UploadStereo(ALuint buffer, const DecodedSound& decoded)
{
    const auto bytes = static_cast<ALsizei>(decoded.samples.size() * sizeof(float));
    if (alIsExtensionPresent("AL_EXT_FLOAT32")) {
        alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, decoded.samples.data(), bytes, decoded.sampleRate);
    } else {
        // Fallback path: each float is clamped to [-1, 1], scaled by 32767 and rounded. For
        // example, 0.5 becomes 16384 (16383.5 rounded away from zero) and 1.5 clips to 32767.
        std::vector<ALshort> shorts(decoded.samples.size());
        std::transform(decoded.samples.begin(), decoded.samples.end(), shorts.begin(), [](float s) {
            return static_cast<ALshort>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        });
        alBufferData(buffer, AL_FORMAT_STEREO16, shorts.data(), static_cast<ALsizei>(shorts.size() * 2),
                     decoded.sampleRate);
    }
    // CreateSound's check after alGenBuffers already cleared any pending error, so an error here
    // belongs to the upload.
    return alGetError() == AL_NO_ERROR;
}

} // namespace

AudioResult AudioSystem::Create(AudioSystem** system)
{
    if (!system)
        return ReportAudioFailure(AUDIO_ERR_INVALID_PARAM);
    *system = new AudioSystem();
    return AUDIO_OK;
}

void AudioSystem::Release()
{
    Close();
    // delete this requires that the object came from Create; nothing may touch it after this
    // returns.
    delete this;
}

AudioResult AudioSystem::Init(int maxChannels, unsigned flags, const AudioInitOptions* options)
{
    return ReportAudioFailure(InitOutput(maxChannels, flags, options));
}

AudioResult AudioSystem::InitOutput(int maxChannels, unsigned flags, const AudioInitOptions* options)
{
    if (initialized)
        return AUDIO_ERR_INITIALIZED;
    // The count is checked before anything is opened, so a bad count leaves no device open.
    if (maxChannels < 1 || maxChannels > kMaxVoices)
        return AUDIO_ERR_INVALID_PARAM;
    const AudioInitOptions defaults;
    const AudioInitOptions& chosen = options ? *options : defaults;
    const AudioResult opened = output.Open((flags & AUDIO_INIT_CAPTURE) != 0, chosen.deviceName, chosen.sampleRate,
                                           CurrentBackend().WallClockTicks(), maxChannels);
    if (opened != AUDIO_OK)
        return opened;
    // No distance model: every sound is 2D and its gain is only its volume.
    alDistanceModel(AL_NONE);
    // If the voices cannot be made, the output is closed again and the system stays uninitialised,
    // so Init can be tried once more.
    const AudioResult created = voices.Create(maxChannels, QueryGainLimit());
    if (created != AUDIO_OK) {
        voices.Destroy();
        output.Close();
        return created;
    }
    initialized = true;
    // A master volume set before Init is applied here; this is how it carries across a later Init.
    alListenerf(AL_GAIN, masterVolume);
    return AUDIO_OK;
}

AudioResult AudioSystem::SetMasterVolume(float value)
{
    // A comparison with NaN is false, so NaN falls to 0. For example, 1.7 becomes 1 and -0.2
    // becomes 0.
    masterVolume = value >= 0.0f ? std::min(value, 1.0f) : 0.0f; // NaN too
    // Before Init only the stored value changes, and InitOutput applies it later.
    if (!initialized)
        return AUDIO_OK;
    output.MakeCurrent();
    alGetError(); // an earlier call's error is not this one's
    // The listener's gain scales everything the context mixes.
    alListenerf(AL_GAIN, masterVolume);
    return alGetError() == AL_NO_ERROR ? AUDIO_OK : AUDIO_ERR_INTERNAL;
}

void AudioSystem::Close()
{
    if (!initialized)
        return;
    output.MakeCurrent();
    voices.Destroy();
    // Sound objects stay in the vector with buffer 0, so their pointers remain valid while
    // PlaySound rejects them.
    for (auto& sound : sounds) {
        if (sound->buffer)
            alDeleteBuffers(1, &sound->buffer);
        sound->buffer = 0;
    }
    output.Close();
    initialized = false;
}

AudioResult AudioSystem::CreateChannelGroup(const std::string& name, ChannelGroup** group)
{
    // Groups are plain flags, so they exist even when the output could not start.
    if (!group)
        return ReportAudioFailure(AUDIO_ERR_INVALID_PARAM);
    // Each call makes a new group even for a name already used, and the system keeps it until it
    // is deleted.
    auto created = std::make_unique<ChannelGroup>();
    created->system = this;
    created->name = name;
    *group = created.get();
    groups.push_back(std::move(created));
    return AUDIO_OK;
}

AudioResult AudioSystem::CreateSound(const std::string& path, unsigned mode, Sound** sound)
{
    (void)mode; // every sound is 2D, decoded whole and not looping
    if (!sound)
        return ReportAudioFailure(AUDIO_ERR_INVALID_PARAM);
    *sound = nullptr;
    // *sound is already null, so any failure below leaves the caller with no sound rather than an
    // old one.
    if (!initialized)
        return ReportAudioFailure(AUDIO_ERR_UNINITIALIZED);
    DecodedSound decoded;
    const AudioResult result = DecodeSoundFile(path, &decoded);
    if (result != AUDIO_OK)
        return ReportAudioFailure(result);

    output.MakeCurrent();
    // Clears any pending error so the check after alGenBuffers sees only this call's result.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return ReportAudioFailure(AUDIO_ERR_INTERNAL);
    if (!UploadStereo(buffer, decoded)) {
        alDeleteBuffers(1, &buffer);
        return ReportAudioFailure(AUDIO_ERR_INTERNAL);
    }
    // The Sound object is made only after the upload succeeds, so a failed load adds nothing to
    // sounds.
    auto created = std::make_unique<Sound>();
    created->path = path;
    created->buffer = buffer;
    created->frames = decoded.frames;
    created->sampleRate = decoded.sampleRate;
    *sound = created.get();
    sounds.push_back(std::move(created));
    return AUDIO_OK;
}

AudioResult AudioSystem::ReleaseSound(Sound* sound)
{
    // Only this system's own sounds are released. A foreign or already released pointer is
    // rejected without printing.
    auto owned = std::find_if(sounds.begin(), sounds.end(), [&](const auto& s) { return s.get() == sound; });
    if (!sound || owned == sounds.end())
        return AUDIO_ERR_INVALID_PARAM;
    // After Close the buffer is already deleted and no voice plays, so only the object is erased.
    if (initialized) {
        output.MakeCurrent();
        voices.StopSound(sound);
        alDeleteBuffers(1, &sound->buffer);
    }
    sounds.erase(owned);
    return AUDIO_OK;
}

AudioResult AudioSystem::PlaySound(Sound* sound, ChannelGroup* group, bool paused, Channel* channel)
{
    // The channel is reset first, so after any failure it is a null channel rather than an old
    // handle.
    if (channel)
        *channel = Channel();
    if (!initialized)
        return ReportAudioFailure(AUDIO_ERR_UNINITIALIZED);
    // A group from another system is refused, and so is a sound whose buffer Close deleted (buffer
    // 0).
    if (!sound || !sound->buffer || (group && group->system != this))
        return ReportAudioFailure(AUDIO_ERR_INVALID_PARAM);
    output.MakeCurrent();
    alGetError();
    const int slot = voices.Start(*sound, group, paused);
    // The voice's generation goes into the channel along with its slot, so the channel can be
    // matched against a voice that is later reused.
    if (channel)
        *channel = Channel(this, slot, voices.At(slot).generation);
    // Any OpenAL error raised while the voice started is reported as internal, although the
    // channel has already been filled.
    return ReportAudioFailure(alGetError() == AL_NO_ERROR ? AUDIO_OK : AUDIO_ERR_INTERNAL);
}

AudioResult AudioSystem::Update()
{
    if (!initialized)
        return ReportAudioFailure(AUDIO_ERR_UNINITIALIZED);
    output.MakeCurrent();
    // Ticks matter only to the silent output: CatchUp does nothing for device and capture outputs,
    // so capture time moves only with RenderFrames.
    output.CatchUp(CurrentBackend().WallClockTicks());
    voices.RetireEnded();
    return AUDIO_OK;
}

int AudioSystem::GetActiveVoiceCount()
{
    if (!initialized)
        return 0;
    output.MakeCurrent();
    // Ended voices are retired first, so a sound that finished since the last Update is not
    // counted.
    voices.RetireEnded();
    int count = 0;
    for (int i = 0; i < voices.Count(); ++i)
        count += voices.At(i).active ? 1 : 0;
    return count;
}

AudioResult AudioSystem::RenderFrames(float* out, int frames)
{
    // Before Init there is no output. After Init, Render refuses with AUDIO_ERR_WRONG_OUTPUT
    // unless the capture output was opened.
    if (!initialized)
        return AUDIO_ERR_UNINITIALIZED;
    return output.Render(out, frames);
}
