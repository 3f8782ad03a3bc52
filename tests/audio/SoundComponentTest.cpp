// AudioComponent and ListenerComponent, measured on the captured mix.
#include <nlohmann/json.hpp>

#include "SoundComponentTestSupport.h"
#include "audio/Audio.h"
#include "audio/AudioComponent.h"
#include "audio/ListenerComponent.h"
#include "audio/SoundResource.h"
#include "ecs/SceneLoader.h"
#include "support/LogCapture.h"

namespace {

// The flag starts true, so this returns false only when IsPlaying writes false into it.
bool Playing(const Channel& channel)
{
    bool playing = true;
    channel.IsPlaying(&playing);
    return playing;
}

// A false return from GetSound is recorded as a test failure naming the sound, and the pointer is
// returned as GetSound left it (null if it never wrote one).
SoundResource* LoadSound(const std::string& name)
{
    SoundResource* sound = nullptr;
    EXPECT_TRUE(GetSound(name, sound)) << name;
    return sound;
}

// One root entity "Speaker" with one AudioComponent read from `component`.
std::string SceneWithAudio(const std::string& component)
{
    // The component text is pasted between the brackets as it is, so callers must pass one
    // complete JSON object; a malformed one spoils the whole scene string.
    return R"({"SceneName": "Sound", "Entities": [{"EntityName": "Speaker", "ReferenceID": 1,
        "Components": [)" + component + "]}]}";
}

// The component of type T on the entity called `name`; null when either is missing.
template <class T>
T* Find(const char* name)
{
    Entity* entity = FindEntity(name);
    return entity ? GetComponent<T>(entity) : nullptr;
}

} // namespace

TEST_F(SoundComponentTest, LoopingComponentPlaysOnFirstUpdateAndRestartsAfterTheEnd)
{
    // PlaceSound returns the bare name, which is what GetSound and the scene's "filename" take;
    // the file itself lies under Assets with the .mp3 extension.
    const std::string tone = PlaceSound("Test_LoopTone", {.seconds = 0.2, .left = 0.25, .right = 0.25});
    Entity* entity = CreateEntity("Looper");
    AudioComponent* voice = AddComponent<AudioComponent>(entity);
    voice->sound = LoadSound(tone);
    voice->loop = true;
    EXPECT_LT(Level(0.05), kQuiet) << "nothing plays before the first update";

    UpdateEntity(entity);
    EXPECT_TRUE(Playing(voice->channel));
    // Both sides have amplitude 0.25, so the mix's RMS is that of one sine: 0.25 / sqrt(2) ≈
    // 0.177.
    EXPECT_NEAR(Level(0.1), 0.25 / std::sqrt(2.0), 0.01);
    UpdateEntity(entity); // still sounding: no second voice
    // An update while the first voice still sounds must not start a second one, so the engine
    // counts exactly one active voice.
    EXPECT_EQ(audio->GetActiveVoiceCount(), 1);

    // Playback began at the update; 0.1 s was mixed, and another 0.15 s reaches 0.25 s, past the
    // 0.2 s tone.
    Mix(0.15); // past the end
    EXPECT_FALSE(Playing(voice->channel));
    EXPECT_LT(Level(0.05), kQuiet) << "the loop restarts only from an update";

    UpdateEntity(entity);
    EXPECT_TRUE(Playing(voice->channel));
    EXPECT_NEAR(Level(0.1), 0.25 / std::sqrt(2.0), 0.01);
}

TEST_F(SoundComponentTest, LoopWithoutSoundAndDisabledComponentStaySilent)
{
    // Loop is set but no sound is assigned: the update must not reach the engine, so no failure
    // line is printed and the channel handle stays null.
    Entity* entity = CreateEntity("Mute");
    AudioComponent* voice = AddComponent<AudioComponent>(entity);
    voice->loop = true;
    testing::internal::CaptureStderr();
    UpdateEntity(entity);
    EXPECT_EQ(CountLines(testing::internal::GetCapturedStderr(), kAudioFailureLine), 0);
    EXPECT_TRUE(voice->channel.IsNull());

    // The looping test places the same name; PlaceSound writes the file only when it is absent, so
    // the tests may run in either order.
    voice->sound = LoadSound(PlaceSound("Test_LoopTone", {.seconds = 0.2, .left = 0.25, .right = 0.25}));
    voice->SetEnabled(false); // the update walk skips it
    UpdateEntity(entity);
    EXPECT_LT(Level(0.05), kQuiet);
}

TEST_F(SoundComponentTest, PlayOnAwakeReadFromTheSceneDoesNotPlayByItself)
{
    const std::string tone = PlaceSound("Test_AwakeTone", {.seconds = 0.3, .left = 0.2, .right = 0.2});
    BuildSceneFromString(SceneWithAudio(R"({"componentName": "AudioComponent", "filename": ")" + tone +
                                        R"(", "playOnAwake": true})"));
    AudioComponent* voice = Find<AudioComponent>("Speaker");
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->playOnAwake);
    // The loader resolves "filename" through the shared sound cache, so the component holds the
    // same resource LoadSound returns.
    EXPECT_EQ(voice->sound, LoadSound(tone));
    // Its Start ran when the first pass added it, before the file's values were read.
    UpdateRootEntities();
    EXPECT_LT(Level(0.1), kQuiet);
    EXPECT_EQ(audio->GetActiveVoiceCount(), 0);

    // The same values in place when Start runs do play.
    voice->Start();
    // Amplitude 0.2 on both sides gives an RMS of 0.2 / sqrt(2) ≈ 0.141.
    EXPECT_NEAR(Level(0.1), 0.2 / std::sqrt(2.0), 0.01);
}

TEST_F(SoundComponentTest, SceneKeysAreReadAndWrittenWithTheirOwnSpelling)
{
    const std::string tone = PlaceSound("Test_KeysTone", {.seconds = 0.1});
    BuildSceneFromString(SceneWithAudio(R"({"componentName": "AudioComponent", "enabled": false, "filename": ")" +
                                        tone + R"(", "loop": true, "range": 12, "volume": 0.5})"));
    AudioComponent* voice = Find<AudioComponent>("Speaker");
    ASSERT_NE(voice, nullptr);
    EXPECT_FALSE(voice->enabled);
    EXPECT_TRUE(voice->loop);
    // The scene gives no playOnAwake, so the field keeps its default of false, and writing back
    // still emits it.
    EXPECT_FALSE(voice->playOnAwake);
    EXPECT_FLOAT_EQ(voice->range, 12.0f);
    EXPECT_FLOAT_EQ(voice->volume, 0.5f);

    nlohmann::json out;
    voice->to_json(out);
    // nlohmann::json compares objects key by key, so the order of keys in this text does not
    // matter.
    EXPECT_EQ(out, nlohmann::json::parse(R"({"componentName": "AudioComponent", "enabled": false, "filename": ")" +
                                         tone + R"(", "playOnAwake": false, "loop": true, "range": 12.0, "volume": 0.5})"));
}

TEST_F(SoundComponentTest, MissingOrUnknownFilenameLogsAndLeavesNoSound)
{
    // Without a filename the logged line ends right after the colon; with an unknown one it ends
    // with that name.
    struct Case {
        const char* component;
        const char* line;
    } cases[] = {
        {R"({"componentName": "AudioComponent", "loop": true})", "Could not load sound: "},
        {R"({"componentName": "AudioComponent", "filename": "Test_NotThere", "loop": true})",
         "Could not load sound: Test_NotThere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // Each case starts from an empty scene, so Find sees only this case's Speaker.
        ClearScene();
        LogCapture log;
        // Stderr is captured before the scene is built, so a failure line from loading as well as
        // from updating would be counted.
        testing::internal::CaptureStderr();
        BuildSceneFromString(SceneWithAudio(c.component));
        AudioComponent* voice = Find<AudioComponent>("Speaker");
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(voice->sound, nullptr);
        EXPECT_EQ(log.Count(c.line, LOG_LEVEL_ERROR), 1);
        // A soundless loop never plays, so the engine has nothing to refuse.
        UpdateRootEntities();
        EXPECT_EQ(CountLines(testing::internal::GetCapturedStderr(), kAudioFailureLine), 0);
        EXPECT_LT(Level(0.05), kQuiet);
    }
}

TEST_F(SoundComponentTest, LoopOfARefusedSoundStaysQuietFrameAfterFrame)
{
    // The file holds only a short text that starts with the ID3 tag mark, so it cannot be decoded
    // as a sound.
    PlaceFile(WriteBytes("broken_loop.mp3", "ID3 but nothing after it"), "Test_BrokenLoop.mp3");
    LogCapture log;
    testing::internal::CaptureStderr();
    BuildSceneFromString(SceneWithAudio(R"({"componentName": "AudioComponent", "filename": "Test_BrokenLoop",
        "loop": true})"));
    // Thirty updates give the loop thirty chances to retry; the single lines counted below show
    // the refused file is not loaded or played again on each one.
    for (int frame = 0; frame < 30; ++frame)
        UpdateRootEntities();
    // One engine line and one log line for the file, not one per frame.
    EXPECT_EQ(CountLines(testing::internal::GetCapturedStderr(), kAudioFailureLine), 1);
    // Counts every log line that mentions the full asset path, whatever its level.
    int naming = 0;
    for (const LoggedLine& line : log.Lines())
        naming += line.message.find("./Assets/Test_BrokenLoop.mp3") != std::string::npos;
    EXPECT_EQ(naming, 1);
    EXPECT_LT(Level(0.05), kQuiet);
}

TEST_F(SoundComponentTest, PlayTakesANewChannelAndTheEarlierVoiceGoesOn)
{
    const std::string tone = PlaceSound("Test_TwiceTone", {.seconds = 0.4, .left = 0.1, .right = 0.1});
    Entity* entity = CreateEntity("Twice");
    AudioComponent* voice = AddComponent<AudioComponent>(entity);
    voice->sound = LoadSound(tone);
    voice->Play();
    // The handle is copied before the second Play overwrites voice->channel, so the first voice
    // can still be checked.
    const Channel first = voice->channel;
    // One voice of amplitude 0.1 measures about 0.071.
    const double one = Level(0.1);
    voice->Play();
    EXPECT_TRUE(Playing(first));
    EXPECT_TRUE(Playing(voice->channel));
    // Two voices of one tone, 0.1 s apart: louder than one, not yet doubled in phase.
    EXPECT_GT(Level(0.1), one * 1.05);
}

TEST_F(SoundComponentTest, DestroyingTheEntityStopsItsLastChannel)
{
    const std::string tone = PlaceSound("Test_LongTone", {.seconds = 1.0, .left = 0.2, .right = 0.2});
    Entity* entity = CreateEntity("Doomed");
    AudioComponent* voice = AddComponent<AudioComponent>(entity);
    voice->sound = LoadSound(tone);
    voice->Play();
    // The handle is copied because the component goes away with the entity; 0.2 amplitude measures
    // about 0.141, above the 0.1 checked next.
    const Channel channel = voice->channel;
    EXPECT_GT(Level(0.05), 0.1);
    // Clearing the scene destroys the entity, and the test expects the copied channel to stop and
    // the mix to fall silent.
    ClearScene();
    EXPECT_FALSE(Playing(channel));
    EXPECT_LT(Level(0.05), kQuiet);
}

TEST_F(SoundComponentTest, SecondListenerIsAddedButRefusedTheRole)
{
    // An earlier test must not have left a listener registered, or the first add below would be
    // refused.
    ASSERT_EQ(Audio().currentListener, nullptr);
    Entity* first = CreateEntity("Ears");
    Entity* second = CreateEntity("MoreEars");
    LogCapture log;
    ListenerComponent* a = AddComponent<ListenerComponent>(first);
    EXPECT_EQ(Audio().currentListener, a);
    // Taking the free role logs nothing.
    EXPECT_EQ(log.Lines().size(), 0u);

    // The second component is still attached to its entity; only the role is refused, with one
    // error line.
    ListenerComponent* b = AddComponent<ListenerComponent>(second);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(HasComponent<ListenerComponent>(second));
    EXPECT_EQ(log.Count("Only one listener component allowed", LOG_LEVEL_ERROR), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(Audio().currentListener, a);

    // The refused one going away changes nothing; the listener going away
    // leaves none until another is added.
    CurrentScene().rootEntities.pop_back();
    // Each entity is popped from the root list before it is destroyed; pop_back takes the one
    // created last, second here and first next.
    DestroyEntity(second);
    EXPECT_EQ(Audio().currentListener, a);
    CurrentScene().rootEntities.pop_back();
    DestroyEntity(first);
    EXPECT_EQ(Audio().currentListener, nullptr);
    ListenerComponent* c = AddComponent<ListenerComponent>(CreateEntity("NewEars"));
    EXPECT_EQ(Audio().currentListener, c);
    // A listener added once the role is free takes it without any new log line.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SoundComponentTest, ListenerRangeIsReadFromRange)
{
    // The listener's key is spelled "Range" with a capital, unlike the AudioComponent's "range".
    BuildSceneFromString(SceneWithAudio(R"({"componentName": "ListenerComponent", "Range": 4.5})"));
    ListenerComponent* ears = Find<ListenerComponent>("Speaker");
    ASSERT_NE(ears, nullptr);
    EXPECT_FLOAT_EQ(ears->range, 4.5f);
    EXPECT_EQ(Audio().currentListener, ears);
    BuildSceneFromString(R"({"SceneName": "S", "Entities": [{"EntityName": "Plain", "ReferenceID": 2,
        "Components": [{"componentName": "ListenerComponent"}]}]})");
    ListenerComponent* plain = Find<ListenerComponent>("Plain");
    ASSERT_NE(plain, nullptr);
    // With no "Range" key the listener's range stays at 1.0.
    EXPECT_FLOAT_EQ(plain->range, 1.0f);
}
