// Helpers for the audio tests: sound files written on the fly with exactly
// known content, a capture system whose mix the tests read, stderr counting.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/AudioLevels.h"
#include "audio/AudioSystem.h"
#include "platform/Backend.h"

constexpr int kTestRate = 44100;

struct ToneSpec {
    double seconds = 0.2;
    double frequency = 440.0;
    double left = 0.25;  // amplitude of the left side (mono files use this one)
    double right = 0.25; // amplitude of the right side
    int channels = 2;
    bool mp3 = true;     // else 16-bit WAV
};

// A fresh folder for this test binary's files.
std::string AudioTestDir();
// Writes a sine tone file and returns its path (name gets the right extension).
std::string WriteTone(const std::string& name, const ToneSpec& tone);
// Writes raw bytes (for corrupt files).
std::string WriteBytes(const std::string& name, const std::string& bytes);

// Number of lines on `text` that are exactly `line`.
int CountLines(const std::string& text, const std::string& line);

// The left and right levels of a stretch of mix.
struct SideLevels {
    double left = 0.0;
    double right = 0.0;
};
SideLevels MeasureSides(const std::vector<float>& samples);

int Frames(double seconds);

// A capture system with the groups "sfx" and "music" and 32 voices.
class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    Sound* Load(const std::string& path);
    std::vector<float> Mix(double seconds) { return CaptureFrames(*system, Frames(seconds)); }

    AudioSystem* system = nullptr;
    ChannelGroup* sfx = nullptr;
    ChannelGroup* music = nullptr;
};

// A wall clock the test moves by hand, for the silent output.
class ManualClock : public Backend {
public:
    ManualClock() { SetBackend(this); }
    ~ManualClock() override { SetBackend(nullptr); }
    int64_t WallClockTicks() override { return ticks; }
    void Advance(double seconds) { ticks += static_cast<int64_t>(seconds * 10'000'000.0 + 0.5); }
    int64_t ticks = 1'000'000'000;
};
