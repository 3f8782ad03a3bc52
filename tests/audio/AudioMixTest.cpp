// What the engine's calls do to the mixed output, measured on a capture system.
#include <cmath>

#include "AudioTestSupport.h"

namespace {

constexpr double kSilence = 1e-4; // RMS below this counts as silent

bool Playing(const Channel& channel)
{
    bool playing = true;
    channel.IsPlaying(&playing);
    return playing;
}

} // namespace

TEST_F(CaptureTest, PlayedMp3IsAudibleForItsLengthThenEnds)
{
    Sound* sound = Load(WriteTone("tone_a", {.seconds = 0.3, .left = 0.25, .right = 0.25}));
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(sound->GetLengthSeconds(), 0.3, 0.03);

    Channel channel;
    ASSERT_EQ(system->PlaySound(sound, sfx, false, &channel), AUDIO_OK);
    EXPECT_TRUE(Playing(channel));
    const AudioLevels during = MeasureLevels(Mix(0.2));
    // A sine of amplitude 0.25 has an RMS of 0.177; the MP3 round trip stays close.
    EXPECT_NEAR(during.rms, 0.25 / std::sqrt(2.0), 0.01);
    EXPECT_LT(during.peak, 0.3f);

    Mix(0.2); // past the end
    EXPECT_FALSE(Playing(channel));
    EXPECT_LT(MeasureLevels(Mix(0.1)).rms, kSilence);
    EXPECT_EQ(system->GetActiveVoiceCount(), 0);
}

TEST_F(CaptureTest, GainSevenIsSevenTimesGainOne)
{
    Sound* sound = Load(WriteTone("tone_quiet", {.seconds = 0.5, .left = 0.05, .right = 0.05}));
    ASSERT_NE(sound, nullptr);
    ASSERT_GE(system->GetMaxVolume(), 7.0f);

    auto levelAt = [&](float gain) {
        Channel channel;
        EXPECT_EQ(system->PlaySound(sound, sfx, false, &channel), AUDIO_OK);
        EXPECT_EQ(channel.SetVolume(gain), AUDIO_OK);
        const AudioLevels levels = MeasureLevels(Mix(0.3));
        channel.Stop();
        Mix(0.01);
        return levels;
    };
    const AudioLevels one = levelAt(1.0f);
    const AudioLevels seven = levelAt(7.0f);
    const AudioLevels half = levelAt(0.5f);
    ASSERT_GT(one.rms, 0.02);
    EXPECT_NEAR(seven.rms / one.rms, 7.0, 0.07);
    EXPECT_NEAR(half.rms / one.rms, 0.5, 0.005);
    // Amplified, not clipped: the capture shows the true level.
    EXPECT_GT(seven.peak, 0.3f);
}

TEST_F(CaptureTest, MonoPlaysAsLoudAsStereoOnBothSides)
{
    Sound* mono = Load(WriteTone("mono", {.seconds = 0.3, .left = 0.2, .channels = 1}));
    Sound* stereo = Load(WriteTone("stereo", {.seconds = 0.3, .left = 0.2, .right = 0.2}));
    ASSERT_TRUE(mono && stereo);
    EXPECT_NEAR(mono->GetLengthSeconds(), stereo->GetLengthSeconds(), 0.001);

    system->PlaySound(mono, sfx, false, nullptr);
    const SideLevels monoLevels = MeasureSides(Mix(0.2));
    Mix(0.2);
    system->PlaySound(stereo, sfx, false, nullptr);
    const SideLevels stereoLevels = MeasureSides(Mix(0.2));
    EXPECT_NEAR(monoLevels.left, stereoLevels.left, 0.002);
    EXPECT_NEAR(monoLevels.right, stereoLevels.right, 0.002);
    EXPECT_NEAR(monoLevels.left, monoLevels.right, 1e-6);
}

// "sfx" plays on the left only, "music" on the right only, so one capture
// shows what each group is doing.
class GroupTest : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        // A base fixture that failed or skipped leaves no system to play into.
        if (HasFatalFailure() || IsSkipped())
            return;
        leftTone = Load(WriteTone("left_only", {.seconds = 1.0, .left = 0.2, .right = 0.0}));
        rightTone = Load(WriteTone("right_only", {.seconds = 1.0, .frequency = 660.0, .left = 0.0, .right = 0.2}));
        ASSERT_TRUE(leftTone && rightTone);
        ASSERT_EQ(system->PlaySound(leftTone, sfx, false, &sfxChannel), AUDIO_OK);
        ASSERT_EQ(system->PlaySound(rightTone, music, false, &musicChannel), AUDIO_OK);
    }
    Sound* leftTone = nullptr;
    Sound* rightTone = nullptr;
    Channel sfxChannel;
    Channel musicChannel;
};

TEST_F(GroupTest, PauseAndMuteSilenceOnlyTheirGroup)
{
    // Plain functions rather than member-function pointers: GCC 12's
    // -fsanitize=vptr checks the wrong address in `(sfx->*set)(...)` and the
    // instrumented call then crashes, in any program (clang and GCC without
    // vptr run this test clean).
    struct Case {
        const char* name;
        AudioResult (*set)(ChannelGroup&, bool);
    };
    const Case cases[] = {
        {"pause", [](ChannelGroup& group, bool on) { return group.SetPaused(on); }},
        {"mute", [](ChannelGroup& group, bool on) { return group.SetMute(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SideLevels before = MeasureSides(Mix(0.05));
        EXPECT_GT(before.left, 0.1);
        EXPECT_GT(before.right, 0.1);

        EXPECT_EQ(c.set(*sfx, true), AUDIO_OK);
        Mix(0.01); // let the gain ramp settle
        SideLevels held = MeasureSides(Mix(0.05));
        EXPECT_LT(held.left, kSilence);
        EXPECT_NEAR(held.right, before.right, 0.01);
        EXPECT_TRUE(Playing(sfxChannel)) << "a held voice still counts as playing";

        EXPECT_EQ(c.set(*sfx, false), AUDIO_OK);
        EXPECT_EQ(c.set(*music, true), AUDIO_OK);
        Mix(0.01);
        held = MeasureSides(Mix(0.05));
        EXPECT_NEAR(held.left, before.left, 0.01);
        EXPECT_LT(held.right, kSilence);

        EXPECT_EQ(c.set(*music, false), AUDIO_OK);
        Mix(0.01);
    }
}

TEST_F(GroupTest, PausedSoundResumesWhereItStopped)
{
    Mix(0.4);
    sfx->SetPaused(true);
    Mix(2.0); // far longer than the sound: a held voice does not run out
    sfx->SetPaused(false);
    EXPECT_GT(MeasureSides(Mix(0.5)).left, 0.1);
    EXPECT_FALSE(Playing(musicChannel)) << "the music voice ran on and ended";
    // 0.4 s before the pause and 0.5 s after it; the last 0.1 s is still to come.
    EXPECT_TRUE(Playing(sfxChannel));
    Mix(0.15);
    EXPECT_FALSE(Playing(sfxChannel));
}

TEST_F(GroupTest, MuteKeepsTheChannelsOwnVolume)
{
    sfxChannel.SetVolume(2.0f);
    Mix(0.01);
    const double loud = MeasureSides(Mix(0.05)).left;
    sfx->SetMute(true);
    Mix(0.01);
    EXPECT_LT(MeasureSides(Mix(0.05)).left, kSilence);
    // Pausing and resuming while muted leaves it muted.
    sfx->SetPaused(true);
    sfx->SetPaused(false);
    Mix(0.01);
    EXPECT_LT(MeasureSides(Mix(0.05)).left, kSilence);
    sfx->SetMute(false);
    Mix(0.01);
    EXPECT_NEAR(MeasureSides(Mix(0.05)).left, loud, 0.01);
    float volume = 0.0f;
    EXPECT_EQ(sfxChannel.GetVolume(&volume), AUDIO_OK);
    EXPECT_EQ(volume, 2.0f);
}

TEST_F(GroupTest, SoundPlayedIntoPausedGroupWaitsForResume)
{
    sfxChannel.Stop();
    musicChannel.Stop();
    sfx->SetPaused(true);
    Sound* shortTone = Load(WriteTone("short_left", {.seconds = 0.2, .left = 0.2, .right = 0.0}));
    Channel waiting;
    ASSERT_EQ(system->PlaySound(shortTone, sfx, false, &waiting), AUDIO_OK);
    EXPECT_TRUE(Playing(waiting));
    EXPECT_LT(MeasureSides(Mix(0.5)).left, kSilence);
    system->Update();
    EXPECT_TRUE(Playing(waiting)) << "waiting is not ending";

    sfx->SetPaused(false);
    // The whole sound plays after the resume, from its start.
    EXPECT_GT(MeasureSides(Mix(0.18)).left, 0.1);
    EXPECT_TRUE(Playing(waiting));
    Mix(0.05);
    EXPECT_FALSE(Playing(waiting));
}

TEST_F(GroupTest, MovingAVoiceIntoAnotherGroupTakesOnItsState)
{
    music->SetPaused(true);
    EXPECT_EQ(sfxChannel.SetChannelGroup(music), AUDIO_OK);
    Mix(0.01);
    EXPECT_LT(MeasureSides(Mix(0.05)).left, kSilence);
    EXPECT_EQ(sfxChannel.SetChannelGroup(sfx), AUDIO_OK);
    Mix(0.01);
    EXPECT_GT(MeasureSides(Mix(0.05)).left, 0.1);
}

TEST_F(CaptureTest, StaleChannelNeverReachesANewerSound)
{
    Sound* tone = Load(WriteTone("stale", {.seconds = 0.1, .left = 0.2, .right = 0.2}));
    ASSERT_NE(tone, nullptr);
    Channel never;
    EXPECT_FALSE(Playing(never));
    EXPECT_EQ(never.Stop(), AUDIO_ERR_INVALID_HANDLE);

    Channel first;
    system->PlaySound(tone, sfx, false, &first);
    Mix(0.15);
    system->Update();
    EXPECT_FALSE(Playing(first));

    // The freed voice carries the next sound; the old handle must not touch it.
    Channel second;
    system->PlaySound(tone, sfx, false, &second);
    EXPECT_TRUE(Playing(second));
    EXPECT_FALSE(Playing(first));
    EXPECT_EQ(first.SetVolume(0.0f), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(first.Stop(), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_GT(MeasureLevels(Mix(0.05)).rms, 0.1);

    // Stopping ends a sound at once and makes its handle stale as well.
    EXPECT_EQ(second.Stop(), AUDIO_OK);
    EXPECT_FALSE(Playing(second));
    Mix(0.01);
    EXPECT_LT(MeasureLevels(Mix(0.05)).rms, kSilence);
}

TEST_F(CaptureTest, NewPlayLeavesEarlierVoiceSoundingAndBusyVoicesAreTakenOldestFirst)
{
    Sound* tone = Load(WriteTone("many", {.seconds = 1.0, .left = 0.01, .right = 0.01}));
    ASSERT_NE(tone, nullptr);
    std::vector<Channel> channels(33);
    for (Channel& channel : channels)
        ASSERT_EQ(system->PlaySound(tone, sfx, false, &channel), AUDIO_OK);
    EXPECT_EQ(system->GetActiveVoiceCount(), 32);
    EXPECT_FALSE(Playing(channels[0])) << "the oldest voice carries the 33rd sound";
    for (size_t i = 1; i < channels.size(); ++i)
        EXPECT_TRUE(Playing(channels[i])) << i;
}

TEST_F(CaptureTest, ReleasedSoundFallsSilentAndIsGone)
{
    Sound* tone = Load(WriteTone("released", {.seconds = 1.0}));
    Sound* other = Load(WriteTone("kept", {.seconds = 1.0, .left = 0.1, .right = 0.1}));
    ASSERT_TRUE(tone && other);
    Channel channel;
    Channel otherChannel;
    system->PlaySound(tone, sfx, false, &channel);
    system->PlaySound(other, sfx, false, &otherChannel);
    EXPECT_EQ(system->ReleaseSound(tone), AUDIO_OK);
    EXPECT_FALSE(Playing(channel));
    EXPECT_TRUE(Playing(otherChannel));
    Mix(0.01);
    EXPECT_NEAR(MeasureLevels(Mix(0.1)).rms, 0.1 / std::sqrt(2.0), 0.005);
    EXPECT_EQ(system->ReleaseSound(tone), AUDIO_ERR_INVALID_PARAM);
    EXPECT_EQ(system->ReleaseSound(nullptr), AUDIO_ERR_INVALID_PARAM);
}

// The master volume scales the whole mix, both groups alike ("sfx" on the
// left, "music" on the right); a mute still silences whatever the volume.
TEST_F(GroupTest, MasterVolumeScalesTheWholeMixAndMuteStillMutes)
{
    const SideLevels full = MeasureSides(Mix(0.1));
    ASSERT_GT(full.left, 0.05);
    ASSERT_GT(full.right, 0.05);
    ASSERT_EQ(system->SetMasterVolume(0.5f), AUDIO_OK);
    EXPECT_FLOAT_EQ(system->GetMasterVolume(), 0.5f);
    Mix(0.01); // let the gain ramp settle
    const SideLevels half = MeasureSides(Mix(0.1));
    EXPECT_NEAR(half.left / full.left, 0.5, 0.01);
    EXPECT_NEAR(half.right / full.right, 0.5, 0.01);

    // At half volume a muted group is silent and the other stays at half.
    sfx->SetMute(true);
    Mix(0.01);
    const SideLevels oneMuted = MeasureSides(Mix(0.1));
    EXPECT_LT(oneMuted.left, kSilence);
    EXPECT_NEAR(oneMuted.right / full.right, 0.5, 0.01);
    music->SetMute(true);
    Mix(0.01);
    EXPECT_LT(MeasureLevels(Mix(0.1)).rms, kSilence);

    // Out-of-range values are clamped.
    sfx->SetMute(false);
    music->SetMute(false);
    EXPECT_EQ(system->SetMasterVolume(-1.0f), AUDIO_OK);
    EXPECT_FLOAT_EQ(system->GetMasterVolume(), 0.0f);
    Mix(0.01);
    EXPECT_LT(MeasureLevels(Mix(0.1)).rms, kSilence);
    EXPECT_EQ(system->SetMasterVolume(3.0f), AUDIO_OK);
    EXPECT_FLOAT_EQ(system->GetMasterVolume(), 1.0f);
    Mix(0.01);
    const SideLevels back = MeasureSides(Mix(0.1));
    EXPECT_NEAR(back.left / full.left, 1.0, 0.01);
}
