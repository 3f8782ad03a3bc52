/*
 * Measures the peak and RMS of interleaved stereo float buffers, and pulls mixed frames from a
 * capture system so they can be measured.
 */
#include "audio/AudioLevels.h"

#include <cmath>

#include "audio/AudioSystem.h"

AudioLevels MeasureLevels(const float* samples, size_t frames)
{
    AudioLevels levels;
    levels.frames = frames;
    if (!samples || frames == 0)
        return levels;
    double sum = 0.0;
    // frames counts stereo pairs, so the loop reads frames * 2 floats; for example, 3 frames means
    // 6 samples.
    for (size_t i = 0; i < frames * 2; ++i) {
        const float s = samples[i];
        levels.peak = std::fmax(levels.peak, std::fabs(s));
        sum += static_cast<double>(s) * s;
    }
    levels.rms = std::sqrt(sum / static_cast<double>(frames * 2));
    return levels;
}

AudioLevels MeasureLevels(const std::vector<float>& samples)
{
    return MeasureLevels(samples.data(), samples.size() / 2);
}

std::vector<float> CaptureFrames(AudioSystem& system, int frames)
{
    // A negative count gives an empty buffer, and a failed render clears it, so a failure never
    // reads as silence.
    std::vector<float> out(static_cast<size_t>(frames > 0 ? frames : 0) * 2);
    if (system.RenderFrames(out.data(), frames) != AUDIO_OK)
        out.clear();
    return out;
}
