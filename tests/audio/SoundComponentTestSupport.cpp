#include "SoundComponentTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <set>

#include "audio/Audio.h"
#include "ecs/Entity.h"

AudioSystem& UseCaptureAudio()
{
    // Nothing else in this binary starts the game's audio, so the capture
    // output the game's start-up allows for tests is the one in this test's
    // engine.
    StartAudio(AUDIO_INIT_CAPTURE);
    EXPECT_EQ(Audio().audioSystem->GetOutputKind(), AudioOutputKind::Capture);
    return *Audio().audioSystem;
}

std::string PlaceFile(const std::string& source, const std::string& assetFile)
{
    static std::set<std::string> placed;
    const std::string path = "Assets/" + assetFile;
    if (placed.empty())
        std::atexit([] {
            for (const std::string& file : placed)
                std::filesystem::remove(file);
        });
    if (placed.insert(path).second) {
        std::filesystem::create_directories("Assets");
        std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
    }
    return path;
}

std::string PlaceSound(const std::string& name, const ToneSpec& tone)
{
    const std::string path = "Assets/" + name + ".mp3";
    if (!std::filesystem::exists(path))
        PlaceFile(WriteTone(name, tone), name + ".mp3");
    return name;
}

void SoundComponentTest::SetUp()
{
    audio = &UseCaptureAudio();
    ClearScene();
    // Whatever an earlier test left sounding is over.
    Audio().sfxGroup->Stop();
    Mix(0.01);
}

void SoundComponentTest::TearDown()
{
    ClearScene();
    Audio().sfxGroup->Stop();
}
