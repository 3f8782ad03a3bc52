// Sound assets through the engine's audio: "./Assets/" + name + ".mp3", loaded
// once per engine and shared.
#include <filesystem>

#include <gmock/gmock.h>

#include "SoundComponentTestSupport.h"
#include "app/Engine.h"
#include "audio/Audio.h"
#include "audio/SoundDecoder.h"
#include "audio/SoundResource.h"
#include "base/Context.h"
#include "support/LogCapture.h"
#include "support/SpecialFiles.h"

TEST(SoundResource, LoadsFromAssetsOnceAndIsShared)
{
    UseCaptureAudio();
    const std::string name = PlaceSound("Test_Shared", {.seconds = 0.25});
    SoundResource* first = nullptr;
    SoundResource* second = nullptr;
    ASSERT_TRUE(GetSound(name, first));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->sound, nullptr);
    EXPECT_EQ(first->name, name);
    EXPECT_EQ(first->sound->GetPath(), "./Assets/" + name + ".mp3");
    EXPECT_NEAR(first->sound->GetLengthSeconds(), 0.25, 0.03);

    // Gone from disk, still served: the cache never loads a name twice.
    std::filesystem::remove("Assets/" + name + ".mp3");
    ASSERT_TRUE(GetSound(name, second));
    EXPECT_EQ(second, first);
}

// A sound belongs to the audio system that decoded it: another engine loads
// its own, and the first one's still plays after the other engine is gone.
TEST(SoundResource, EachEngineLoadsItsOwnAndKeepsItPastAnother)
{
    UseCaptureAudio();
    const std::string name = PlaceSound("Test_PerEngine", {.seconds = 0.25});
    SoundResource* mine = nullptr;
    ASSERT_TRUE(GetSound(name, mine));
    ASSERT_NE(mine->sound, nullptr);
    {
        Engine other;
        ContextScope scope(other.GetContext());
        StartAudio(AUDIO_INIT_CAPTURE);
        ASSERT_NE(Audio().audioSystem, nullptr);
        SoundResource* theirs = nullptr;
        ASSERT_TRUE(GetSound(name, theirs));
        EXPECT_NE(theirs, mine);
        ASSERT_NE(theirs->sound, nullptr);
        EXPECT_NE(theirs->sound, mine->sound);
    }
    Channel channel;
    ASSERT_EQ(Audio().audioSystem->PlaySound(mine->sound, Audio().sfxGroup, false, &channel), AUDIO_OK);
    bool playing = false;
    channel.IsPlaying(&playing);
    EXPECT_TRUE(playing);
    EXPECT_GT(MeasureLevels(CaptureFrames(*Audio().audioSystem, 2205)).rms, 0.01);
}

TEST(SoundResource, MissingFileFailsQuietlyAndIsNotCached)
{
    UseCaptureAudio();
    testing::internal::CaptureStderr();
    SoundResource* sound = reinterpret_cast<SoundResource*>(1);
    EXPECT_FALSE(GetSound("Test_NoSuchSound", sound));
    EXPECT_EQ(sound, nullptr);
    EXPECT_EQ(Audio().sounds.count("Test_NoSuchSound"), 0u);
    // Only the existence test ran: the engine was never asked.
    EXPECT_EQ(CountLines(testing::internal::GetCapturedStderr(), kAudioFailureLine), 0);
}

TEST(SoundResource, FileTheEngineRefusesIsLoadedWithoutSound)
{
    UseCaptureAudio();
    PlaceFile(WriteBytes("corrupt.mp3", "not a sound at all"), "Test_Corrupt.mp3");
    LogCapture log;
    testing::internal::CaptureStderr();
    SoundResource* sound = nullptr;
    EXPECT_TRUE(GetSound("Test_Corrupt", sound));
    EXPECT_EQ(CountLines(testing::internal::GetCapturedStderr(), kAudioFailureLine), 1);
    // The engine's line names nothing; the log names the file.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_WARNING);
    EXPECT_EQ(log.Lines()[0].message, "Sound ./Assets/Test_Corrupt.mp3 could not be loaded: it is empty, damaged "
                                      "or not a sound. It stays silent.");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->sound, nullptr);
    EXPECT_EQ(Audio().sounds.count("Test_Corrupt"), 1u);
}

// A FIFO would block the existence test's open and the decoder's; a device
// would be decoded for ever. Each is refused unopened: one line naming the
// file, and a resource without sound, as for a file the engine refuses.
TEST(SoundResource, SomethingNotARegularFileIsRefusedWithOneLine)
{
    UseCaptureAudio();
    int index = 0;
    for (const SpecialFileCase& kind : SpecialFileCases()) {
        SCOPED_TRACE(kind.name);
        const std::string name = "Test_Special_" + std::to_string(index++);
        const std::string path = "./Assets/" + name + ".mp3";
        ASSERT_TRUE(MakeSpecialFile(kind, path));
        LogCapture log;
        testing::internal::CaptureStderr();
        SoundResource* sound = nullptr;
        EXPECT_TRUE(GetSound(name, sound));
        EXPECT_EQ(CountLines(testing::internal::GetCapturedStderr(), kAudioFailureLine), 0);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->sound, nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_WARNING);
        EXPECT_THAT(log.Lines()[0].message,
                    testing::StartsWith("Sound " + path + " could not be loaded: " + kind.reason));

        // The decoder under it refuses it on its own too.
        DecodedSound decoded;
        EXPECT_EQ(DecodeSoundFile(path, &decoded), AUDIO_ERR_FILE_BAD);
        EXPECT_EQ(decoded.frames, 0);
        RemoveSpecialFile(path);
    }
}
