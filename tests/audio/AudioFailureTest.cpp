// Failed calls: the checked ones print exactly "FMOD broke" on standard error,
// nothing crashes and the system goes on working.
#include <filesystem>
#include <fstream>
#include <functional>

#include "AudioTestSupport.h"

namespace {

// Runs `call` and returns how many "FMOD broke" lines it printed.
int FailureLines(const std::function<void()>& call)
{
    testing::internal::CaptureStderr();
    call();
    return CountLines(testing::internal::GetCapturedStderr(), kAudioFailureLine);
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST_F(CaptureTest, BadSoundFilesFailCreateSoundAndReportOnce)
{
    const std::string good = WriteTone("good", {.seconds = 0.5});
    const std::string bytes = ReadAll(good);
    struct Case {
        const char* name;
        std::string path;
        AudioResult expected;
    };
    const Case cases[] = {
        {"missing", AudioTestDir() + "/no_such_sound.mp3", AUDIO_ERR_FILE_NOT_FOUND},
        {"empty", WriteBytes("empty.mp3", ""), AUDIO_ERR_FILE_BAD},
        {"garbage", WriteBytes("garbage.mp3", std::string(4000, '\x5a')), AUDIO_ERR_FILE_BAD},
        {"text", WriteBytes("text.mp3", "this is not a sound\n"), AUDIO_ERR_FILE_BAD},
        {"folder", AudioTestDir(), AUDIO_ERR_FILE_BAD},
        {"empty path", "", AUDIO_ERR_INVALID_PARAM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sound* sound = reinterpret_cast<Sound*>(0x1);
        AudioResult result = AUDIO_OK;
        EXPECT_EQ(FailureLines([&] { result = system->CreateSound(c.path, AUDIO_MODE_2D, &sound); }), 1);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(sound, nullptr);
        // Playing the null sound that failed is itself a reported failure, not a crash.
        EXPECT_EQ(FailureLines([&] { EXPECT_NE(system->PlaySound(sound, sfx, false, nullptr), AUDIO_OK); }), 1);
    }

    // A file cut short plays what it has.
    const std::string cut = WriteBytes("cut.mp3", bytes.substr(0, bytes.size() / 2));
    Sound* partial = nullptr;
    EXPECT_EQ(FailureLines([&] { EXPECT_EQ(system->CreateSound(cut, AUDIO_MODE_2D, &partial), AUDIO_OK); }), 0);
    ASSERT_NE(partial, nullptr);
    EXPECT_GT(partial->GetLengthSeconds(), 0.1);
    EXPECT_LT(partial->GetLengthSeconds(), 0.4);

    // The system still plays after all that.
    Sound* sound = Load(good);
    Channel channel;
    EXPECT_EQ(system->PlaySound(sound, sfx, false, &channel), AUDIO_OK);
    EXPECT_GT(MeasureLevels(Mix(0.1)).rms, 0.1);
}

TEST(AudioFailure, EveryCheckedCallReportsItsFailure)
{
    AudioSystem* system = nullptr;
    EXPECT_EQ(FailureLines([&] { EXPECT_NE(AudioSystem::Create(nullptr), AUDIO_OK); }), 1);
    EXPECT_EQ(FailureLines([&] { EXPECT_EQ(AudioSystem::Create(&system), AUDIO_OK); }), 0);
    ASSERT_NE(system, nullptr);

    // Before Init: sounds, play and update fail; groups are plain flags and work.
    Sound* sound = nullptr;
    ChannelGroup* group = nullptr;
    EXPECT_EQ(FailureLines([&] { EXPECT_EQ(system->Update(), AUDIO_ERR_UNINITIALIZED); }), 1);
    EXPECT_EQ(FailureLines([&] { EXPECT_NE(system->CreateSound("x.mp3", AUDIO_MODE_2D, &sound), AUDIO_OK); }), 1);
    EXPECT_EQ(FailureLines([&] { EXPECT_NE(system->PlaySound(sound, nullptr, false, nullptr), AUDIO_OK); }), 1);
    EXPECT_EQ(FailureLines([&] { EXPECT_NE(system->CreateChannelGroup("sfx", nullptr), AUDIO_OK); }), 1);
    EXPECT_EQ(FailureLines([&] { EXPECT_EQ(system->CreateChannelGroup("sfx", &group), AUDIO_OK); }), 0);
    EXPECT_EQ(FailureLines([&] { group->SetPaused(true); group->SetMute(true); }), 0);

    EXPECT_EQ(FailureLines([&] { EXPECT_EQ(system->Init(0), AUDIO_ERR_INVALID_PARAM); }), 1);
    EXPECT_EQ(FailureLines([&] { EXPECT_EQ(system->Init(32, AUDIO_INIT_CAPTURE), AUDIO_OK); }), 0);
    EXPECT_EQ(FailureLines([&] { EXPECT_EQ(system->Init(32, AUDIO_INIT_CAPTURE), AUDIO_ERR_INITIALIZED); }), 1);
    EXPECT_EQ(system->GetVoiceCount(), 32);

    // The group made before Init holds its sounds back as a paused group should.
    const std::string path = WriteTone("early_group", {.seconds = 0.2});
    EXPECT_EQ(system->CreateSound(path, AUDIO_MODE_2D, &sound), AUDIO_OK);
    Channel channel;
    EXPECT_EQ(system->PlaySound(sound, group, false, &channel), AUDIO_OK);
    EXPECT_LT(MeasureLevels(CaptureFrames(*system, 4410)).rms, 1e-4);

    // Calls whose results the game ignores never print, even when they fail.
    Channel stale;
    EXPECT_EQ(FailureLines([&] {
                  bool playing = true;
                  stale.IsPlaying(&playing);
                  stale.SetVolume(3.0f);
                  stale.SetChannelGroup(group);
                  stale.Stop();
              }),
              0);
    EXPECT_EQ(FailureLines([&] { EXPECT_EQ(system->Update(), AUDIO_OK); }), 0);

    // A closed system refuses politely; its channels read as not playing.
    system->Close();
    bool playing = true;
    channel.IsPlaying(&playing);
    EXPECT_FALSE(playing);
    EXPECT_EQ(FailureLines([&] { EXPECT_EQ(system->Update(), AUDIO_ERR_UNINITIALIZED); }), 1);
    system->Release();
}
