// Where the mix goes: a real or null device when OpenAL has one, otherwise our
// silent output, which keeps time so sounds still end and the game runs on.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestSupport.h"
#include "audio/Audio.h"

namespace {

bool Playing(const Channel& channel)
{
    bool playing = true;
    channel.IsPlaying(&playing);
    return playing;
}

// Plays a short sound through the process-wide handles and waits (real time)
// for it to end. Returns 0 when everything behaved.
int PlayThroughGameHandles(AudioOutputKind expected)
{
    testing::internal::CaptureStderr();
    StartAudio();
    StartAudio(); // a second start changes nothing
    const std::string err = testing::internal::GetCapturedStderr();
    if (CountLines(err, kAudioFailureLine) != 0 || !Audio().audioSystem || !Audio().sfxGroup || !Audio().musicGroup)
        return 1;
    if (Audio().audioSystem->GetOutputKind() != expected || Audio().audioSystem->GetVoiceCount() != kAudioChannels)
        return 2;
    if (Audio().sfxGroup->GetName() != "sfx" || Audio().musicGroup->GetName() != "music")
        return 3;
    Sound* sound = nullptr;
    if (Audio().audioSystem->CreateSound(WriteTone("child", {.seconds = 0.1}), AUDIO_MODE_2D, &sound) != AUDIO_OK)
        return 4;
    Channel channel;
    if (Audio().audioSystem->PlaySound(sound, Audio().sfxGroup, false, &channel) != AUDIO_OK || !Playing(channel))
        return 5;
    for (int i = 0; i < 200 && Playing(channel); ++i) {
        UpdateAudio();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Playing(channel) ? 6 : 0;
}

} // namespace

TEST(AudioOutput, WithoutDeviceFallsBackToSilentOutputThatKeepsTime)
{
    ManualClock clock;
    AudioSystem* system = nullptr;
    ASSERT_EQ(AudioSystem::Create(&system), AUDIO_OK);
    AudioInitOptions options;
    options.deviceName = "gloomcatcher-no-such-device";
    testing::internal::CaptureStderr();
    ASSERT_EQ(system->Init(32, AUDIO_INIT_NORMAL, &options), AUDIO_OK);
    EXPECT_EQ(CountLines(testing::internal::GetCapturedStderr(), kAudioFailureLine), 0);
    EXPECT_EQ(system->GetOutputKind(), AudioOutputKind::Silent);
    ChannelGroup* sfx = nullptr;
    ASSERT_EQ(system->CreateChannelGroup("sfx", &sfx), AUDIO_OK);

    Sound* sound = nullptr;
    ASSERT_EQ(system->CreateSound(WriteTone("silent_out", {.seconds = 0.3}), AUDIO_MODE_2D, &sound), AUDIO_OK);
    Channel channel;
    ASSERT_EQ(system->PlaySound(sound, sfx, false, &channel), AUDIO_OK);
    // Time stands still between updates, whatever the real clock does.
    for (int i = 0; i < 5; ++i) {
        clock.Advance(0.05);
        EXPECT_EQ(system->Update(), AUDIO_OK);
    }
    EXPECT_TRUE(Playing(channel)) << "0.25 s of a 0.3 s sound";
    // A paused group holds its voice on the silent output too.
    sfx->SetPaused(true);
    clock.Advance(1.0);
    system->Update();
    EXPECT_TRUE(Playing(channel));
    sfx->SetPaused(false);
    clock.Advance(0.1);
    system->Update();
    EXPECT_FALSE(Playing(channel));

    // A long stall (a minute between frames) does not upset the clock: the
    // next sound still runs its own length.
    clock.Advance(60.0);
    system->Update();
    system->PlaySound(sound, sfx, false, &channel);
    clock.Advance(0.2);
    system->Update();
    EXPECT_TRUE(Playing(channel));
    clock.Advance(0.2);
    system->Update();
    EXPECT_FALSE(Playing(channel));

    // Another clock that starts far behind (a test's scripted clock) is
    // followed from where it stands.
    ManualClock scripted;
    scripted.ticks = 10'000'000;
    system->Update();
    system->PlaySound(sound, sfx, false, &channel);
    scripted.Advance(0.25);
    system->Update();
    EXPECT_TRUE(Playing(channel));
    scripted.Advance(0.1);
    system->Update();
    EXPECT_FALSE(Playing(channel));
    system->Release();
}

TEST(AudioOutput, CaptureCallsNeedACaptureSystem)
{
    AudioSystem* system = nullptr;
    ASSERT_EQ(AudioSystem::Create(&system), AUDIO_OK);
    float buffer[64] = {};
    EXPECT_EQ(system->RenderFrames(buffer, 32), AUDIO_ERR_UNINITIALIZED);
    AudioInitOptions options;
    options.deviceName = "gloomcatcher-no-such-device";
    ASSERT_EQ(system->Init(8, AUDIO_INIT_NORMAL, &options), AUDIO_OK);
    EXPECT_EQ(system->RenderFrames(buffer, 32), AUDIO_ERR_WRONG_OUTPUT);
    EXPECT_TRUE(CaptureFrames(*system, 32).empty());
    system->Release();
}

// The game's own start-up path on a machine without sound and with OpenAL's
// null device. OpenAL reads ALSOFT_DRIVERS once per process, so each runs in a
// fresh process of this binary.
TEST(AudioOutputProcess, GameHandlesWithoutAnyAudioDevice)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "gloomcatcher-no-backend", 1);
            std::exit(PlayThroughGameHandles(AudioOutputKind::Silent));
        },
        testing::ExitedWithCode(0), "");
}

TEST(AudioOutputProcess, GameHandlesWithOpenAlNullDevice)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "null", 1);
            std::exit(PlayThroughGameHandles(AudioOutputKind::Device));
        },
        testing::ExitedWithCode(0), "");
}
