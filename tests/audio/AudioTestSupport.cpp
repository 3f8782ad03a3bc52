/*
 * Provides helpers shared by the audio tests: a per-process temporary directory, writers for tone
 * files and raw bytes, a counter for matching stderr lines, per-side RMS measurement, and the
 * CaptureTest fixture. That fixture builds a 32-voice capture system with "sfx" and "music"
 * groups. Every file written here lands in AudioTestDir, which is made once and removed at exit.
 */
#include "AudioTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sndfile.h>
#include <unistd.h>

std::string AudioTestDir()
{
    // Made on the first call only; if mkdtemp fails, files go straight into /tmp and nothing is
    // removed at exit.
    static const std::string dir = [] {
        char pattern[] = "/tmp/gloomaudioXXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made)
            return std::string("/tmp");
        // std::atexit takes a plain function pointer, so the lambda cannot capture; it reads the
        // path from this static instead.
        static std::string removeAtExit = made;
        std::atexit([] { std::filesystem::remove_all(removeAtExit); });
        return std::string(made);
    }();
    return dir;
}

std::string WriteTone(const std::string& name, const ToneSpec& tone)
{
    const std::string path = AudioTestDir() + "/" + name + (tone.mp3 ? ".mp3" : ".wav");
    SF_INFO info{};
    info.samplerate = kTestRate;
    info.channels = tone.channels;
    info.format = tone.mp3 ? (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    // The failure is already recorded; the path is still returned, so the caller's load then fails
    // on its own.
    if (!file)
        return path;
    const int frames = Frames(tone.seconds);
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i) {
        // One sine serves both sides, scaled per side and interleaved left then right in stereo.
        const double s = std::sin(2.0 * M_PI * tone.frequency * i / kTestRate);
        samples.push_back(static_cast<float>(tone.left * s));
        if (tone.channels == 2)
            samples.push_back(static_cast<float>(tone.right * s));
    }
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    return path;
}

std::string WriteBytes(const std::string& name, const std::string& bytes)
{
    const std::string path = AudioTestDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

int CountLines(const std::string& text, const std::string& line)
{
    std::istringstream in(text);
    int count = 0;
    for (std::string got; std::getline(in, got);)
        count += got == line ? 1 : 0;
    return count;
}

SideLevels MeasureSides(const std::vector<float>& samples)
{
    SideLevels levels;
    // Samples are interleaved stereo frames; a trailing odd sample is ignored, and empty input
    // returns the levels untouched.
    const size_t frames = samples.size() / 2;
    if (frames == 0)
        return levels;
    for (size_t i = 0; i < frames; ++i) {
        // Summed in double so that many small squares keep their precision; a 0.2-amplitude sine
        // gives an RMS of about 0.141.
        levels.left += double(samples[2 * i]) * samples[2 * i];
        levels.right += double(samples[2 * i + 1]) * samples[2 * i + 1];
    }
    levels.left = std::sqrt(levels.left / frames);
    levels.right = std::sqrt(levels.right / frames);
    return levels;
}

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kTestRate)); }

void CaptureTest::SetUp()
{
    ASSERT_EQ(AudioSystem::Create(&system), AUDIO_OK);
    // The capture flag is what gives the Capture output kind that the next assertion requires.
    ASSERT_EQ(system->Init(32, AUDIO_INIT_CAPTURE), AUDIO_OK);
    ASSERT_EQ(system->GetOutputKind(), AudioOutputKind::Capture);
    ASSERT_EQ(system->CreateChannelGroup("sfx", &sfx), AUDIO_OK);
    ASSERT_EQ(system->CreateChannelGroup("music", &music), AUDIO_OK);
}

void CaptureTest::TearDown()
{
    // SetUp may stop at a failed assertion before any system was made.
    if (system)
        system->Release();
}

Sound* CaptureTest::Load(const std::string& path)
{
    Sound* sound = nullptr;
    EXPECT_EQ(system->CreateSound(path, AUDIO_MODE_2D, &sound), AUDIO_OK) << path;
    return sound;
}
