// Where the mix goes: the default playback device when there is one, else a
// silent loopback device of our own that mixes and discards in step with the
// wall clock (so sounds still end), or, for tests, a loopback device mixed on
// demand into the caller's buffer.
#pragma once
#include <cstdint>
#include <vector>

#include "audio/AudioResult.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

class AudioOutput {
public:
    AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    ~AudioOutput() { Close(); }

    // capture: mix on demand (RenderFrames) instead of playing. deviceName:
    // the playback device to open, null for the default one. sampleRate: the
    // rate of the loopback outputs (the device picks its own). sources: how
    // many sources the context is made for (OpenAL keeps a voice's mixing
    // state for each from the start: 256 by default, most of them unused).
    AudioResult Open(bool capture, const char* deviceName, int sampleRate, int64_t nowTicks, int sources);
    void Close();

    AudioOutputKind Kind() const { return kind; }
    int SampleRate() const { return sampleRate; }
    // Makes this output's context the current OpenAL context.
    void MakeCurrent() const;

    // Capture output: mixes `frames` stereo frames into out (interleaved L, R).
    AudioResult Render(float* out, int frames);
    // Silent output: mixes and discards the time elapsed since the last call
    // (at most one second, so a long stall does not cost a long mix). A clock
    // that goes back (tests swap clocks) starts the count again.
    void CatchUp(int64_t nowTicks);

private:
    bool OpenDevice(const char* deviceName, int sources);
    bool OpenLoopback(bool capture, int rate, int sources);

    AudioOutputKind kind = AudioOutputKind::None;
    ALCdevice_struct* device = nullptr;
    ALCcontext_struct* context = nullptr;
    int sampleRate = 0;
    void (*renderSamples)(ALCdevice_struct*, void*, int) = nullptr;
    int64_t startTicks = 0;
    int64_t lastTicks = 0;
    int64_t framesMixed = 0;
    std::vector<float> scratch;
};
