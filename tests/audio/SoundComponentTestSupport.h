// For the sound-component tests: the game's audio handles pointed at a capture
// system, so the mix the components make can be measured, and tone files
// placed where the game looks for sounds ("./Assets/" + name + ".mp3").
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AudioTestSupport.h"

// RMS below this counts as silence (a sine of amplitude 0.25 measures 0.177).
constexpr double kQuiet = 1e-4;

// The game's audio started with the capture output (once per test binary), so
// the mix the components make can be measured.
AudioSystem& UseCaptureAudio();

// Copies a file into "./Assets/" under `assetFile`, to be removed when the
// test binary exits. Returns the path.
std::string PlaceFile(const std::string& source, const std::string& assetFile);
// Writes a tone as "./Assets/<name>.mp3" unless it is there and returns the name.
std::string PlaceSound(const std::string& name, const ToneSpec& tone);

// A test with the capture audio in place and an empty scene before and after.
class SoundComponentTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::vector<float> Mix(double seconds) { return CaptureFrames(*audio, Frames(seconds)); }
    double Level(double seconds) { return MeasureLevels(Mix(seconds)).rms; }

    AudioSystem* audio = nullptr;
};
