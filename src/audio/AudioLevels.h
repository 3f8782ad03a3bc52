// Level measurements of mixed stereo output, for tests and the sound
// benchmark: what a listener would call loud, quiet or clipped.
#pragma once
#include <cstddef>
#include <vector>

class AudioSystem;

struct AudioLevels {
    float peak = 0.0f; // largest absolute sample, either side; above 1 clips
    double rms = 0.0;  // root mean square over every sample of both sides
    size_t frames = 0;
};

// samples: interleaved stereo floats.
AudioLevels MeasureLevels(const float* samples, size_t frames);
AudioLevels MeasureLevels(const std::vector<float>& samples);

// Capture systems only: mixes the next `frames` frames and returns them
// (interleaved L, R); empty when the system does not capture.
std::vector<float> CaptureFrames(AudioSystem& system, int frames);
