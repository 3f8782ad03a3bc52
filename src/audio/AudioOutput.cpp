/*
 * Opens where the mix goes, in order of preference: a playback device unless capturing, otherwise
 * (or when the device fails) a loopback device. The loopback is either mixed on demand into the
 * caller's buffer (capture) or mixed and discarded by CatchUp against wall-clock ticks (silent).
 * Open closes any earlier output first and ends by making the new context current. Render and
 * CatchUp make it current again before mixing, because OpenAL has one current context for the
 * whole process. The loopback functions are fetched as extension pointers, and renderSamples is
 * set only for loopback outputs; Render and CatchUp check kind before calling it.
 */
#include "audio/AudioOutput.h"

#include <algorithm>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace {

// The tick unit CatchUp assumes: ten million per second, so each tick is 100 ns.
constexpr int64_t kTicksPerSecond = 10'000'000;
// The silent catch-up renders at most 1024 frames per call into scratch, so the buffer stays at
// 2048 floats; one second at 44100 Hz takes 44 calls.
constexpr int kScratchFrames = 1024;

// Context attributes shared by every output: no head-related filtering, so a
// stereo sound reaches the two speakers as it is; room for `sources` sources
// and no more (every sound is uploaded in stereo), and no effect sends,
// which the game has no use for.
void AddCommonAttributes(ALCdevice* device, std::vector<ALCint>& attributes, int sources)
{
    attributes.insert(attributes.end(),
                      {ALC_MONO_SOURCES, 0, ALC_STEREO_SOURCES, sources, ALC_MAX_AUXILIARY_SENDS, 0});
    if (alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) {
        attributes.push_back(ALC_HRTF_SOFT);
        attributes.push_back(ALC_FALSE);
    }
}

// A context on a freshly opened device: the given attributes, the common ones,
// then the extra ones. On failure the device is closed and null returned.
ALCcontext* CreateContext(ALCdevice* device, int sources, std::vector<ALCint> attributes,
                          const std::vector<ALCint>& extra = {})
{
    AddCommonAttributes(device, attributes, sources);
    attributes.insert(attributes.end(), extra.begin(), extra.end());
    attributes.push_back(0);
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context)
        alcCloseDevice(device);
    return context;
}

} // namespace

AudioResult AudioOutput::Open(bool capture, const char* deviceName, int rate, int64_t nowTicks, int sources)
{
    // Reopening first frees any earlier device and context, so an output never holds two.
    Close();
    if (rate <= 0 || sources <= 0)
        return AUDIO_ERR_INVALID_PARAM;
    // A capture never tries the device. A device that fails to open or to take a context falls
    // through to the loopback, which then becomes silent, not capture.
    if (!capture && OpenDevice(deviceName, sources)) {
        kind = AudioOutputKind::Device;
    } else if (OpenLoopback(capture, rate, sources)) {
        kind = capture ? AudioOutputKind::Capture : AudioOutputKind::Silent;
        // Only the loopback kinds keep a clock, and the count starts at the opening tick, so
        // CatchUp mixes nothing for the time before Open.
        startTicks = nowTicks;
        lastTicks = nowTicks;
        framesMixed = 0;
    } else {
        return AUDIO_ERR_OUTPUT;
    }
    MakeCurrent();
    return AUDIO_OK;
}

bool AudioOutput::OpenDevice(const char* deviceName, int sources)
{
    ALCdevice* opened = alcOpenDevice(deviceName);
    if (!opened)
        return false;
    ALCcontext* created = CreateContext(opened, sources, {});
    if (!created)
        return false;
    device = opened;
    context = created;
    ALCint frequency = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
    // A device that does not report its rate is taken to run at 44100 Hz.
    sampleRate = frequency > 0 ? frequency : 44100;
    return true;
}

bool AudioOutput::OpenLoopback(bool capture, int rate, int sources)
{
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return false;
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !isFormatSupported || !render)
        return false;
    ALCdevice* opened = openLoopback(nullptr);
    if (!opened)
        return false;
    // The loopback's format is fixed by the context attributes made below, so the stereo float
    // format at this rate is checked before the context is made.
    if (!isFormatSupported(opened, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(opened);
        return false;
    }
    // A capture shows the mix as it is: a limiter would hide the levels tests measure.
    std::vector<ALCint> extra;
    if (capture && alcIsExtensionPresent(opened, "ALC_SOFT_output_limiter"))
        extra = {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE};
    ALCcontext* created = CreateContext(
        opened, sources, {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, rate},
        extra);
    if (!created)
        return false;
    device = opened;
    context = created;
    sampleRate = rate;
    renderSamples = render;
    return true;
}

void AudioOutput::Close()
{
    if (context) {
        // The context stops being current before it is destroyed, so no current context refers to
        // a destroyed one.
        if (alcGetCurrentContext() == context)
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device)
        alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    // Resetting renderSamples and kind makes Render and CatchUp refuse a closed output instead of
    // calling through a stale pointer.
    renderSamples = nullptr;
    kind = AudioOutputKind::None;
    sampleRate = 0;
}

void AudioOutput::MakeCurrent() const
{
    if (context && alcGetCurrentContext() != context)
        alcMakeContextCurrent(context);
}

AudioResult AudioOutput::Render(float* out, int frames)
{
    if (kind != AudioOutputKind::Capture)
        return AUDIO_ERR_WRONG_OUTPUT;
    if (!out || frames < 0)
        return AUDIO_ERR_INVALID_PARAM;
    MakeCurrent();
    // A zero-frame render is accepted and mixes nothing.
    if (frames > 0)
        renderSamples(device, out, frames);
    return AUDIO_OK;
}

void AudioOutput::CatchUp(int64_t nowTicks)
{
    if (kind != AudioOutputKind::Silent)
        return;
    MakeCurrent();
    // When the clock is earlier than at the last call, the count restarts from now, so a swapped
    // clock never produces a negative span or a huge one.
    if (nowTicks < lastTicks) {
        startTicks = nowTicks;
        framesMixed = 0;
    }
    lastTicks = nowTicks;
    // Frames due since the start: 0.5 s is 5,000,000 ticks, times 44100 divided by 10,000,000,
    // which gives 22050 frames.
    const int64_t due = std::max<int64_t>(0, nowTicks - startTicks) * sampleRate / kTicksPerSecond;
    // When more than one second behind, skip to one second before the due point; a 10 s stall at
    // 44100 Hz then mixes 44100 frames, not 441000.
    if (due - framesMixed > sampleRate)
        framesMixed = due - sampleRate;
    scratch.resize(kScratchFrames * 2);
    while (framesMixed < due) {
        const int frames = static_cast<int>(std::min<int64_t>(kScratchFrames, due - framesMixed));
        renderSamples(device, scratch.data(), frames);
        framesMixed += frames;
    }
}
