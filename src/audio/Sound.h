// A decoded sound held by the audio system in one OpenAL buffer, shared by
// every voice that plays it. The system owns it; callers keep the pointer.
#pragma once
#include <string>

class Sound {
public:
    const std::string& GetPath() const { return path; }
    long long GetFrames() const { return frames; }
    int GetSampleRate() const { return sampleRate; }
    double GetLengthSeconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }

private:
    friend class AudioSystem;
    friend class VoicePool;
    std::string path;
    unsigned buffer = 0; // OpenAL buffer name, 0 once the system is closed
    long long frames = 0;
    int sampleRate = 0;
};
