// Sound on and off, checked on the mixed output of the capture engine: a
// steady tone plays in "sfx" and another in "music" while the menus are used.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "audio/Audio.h"
#include "base/FrameState.h"

namespace {

constexpr double kToneAmplitude = 0.2;

class MenuSoundTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_NE(Audio().audioSystem, nullptr);
        ASSERT_EQ(Audio().audioSystem->GetOutputKind(), AudioOutputKind::Capture);
        // Each test's engine has its own audio system, and a sound belongs to the one that made it.
        Sound* tone = nullptr;
        ASSERT_EQ(Audio().audioSystem->CreateSound(WriteToneFile("menu-tone", 30.0, kToneAmplitude), AUDIO_MODE_2D, &tone),
                  AUDIO_OK);
        ASSERT_EQ(Audio().audioSystem->PlaySound(tone, Audio().sfxGroup, false, &sfxVoice), AUDIO_OK);
        ASSERT_EQ(Audio().audioSystem->PlaySound(tone, Audio().musicGroup, false, &musicVoice), AUDIO_OK);
        // Both tones together, with nothing muted.
        fullLevel = CapturedLevel(0.2);
        ASSERT_GT(fullLevel, 0.25);
    }

    // The level once the buttons' own hover and click sounds have ended.
    double SettledLevel()
    {
        CapturedLevel(1.0);
        return CapturedLevel(0.2);
    }

    Channel sfxVoice;
    Channel musicVoice;
    double fullLevel = 0.0;
};

constexpr double kSilence = 0.002;

} // namespace

TEST_F(MenuSoundTest, SoundOffMutesBothGroupsAndPausingKeepsThemMuted)
{
    LoadShippedScene();
    ScriptedInput input;
    ClickAt(input, 0, "MainMenuWindow", "MainMenu", "OptionsButton");
    ClickAt(input, 3, "OptionMenuWindow", "OptionMenu", "SoundOffButton");
    ASSERT_EQ(input.RunFrames(6), 6);
    ASSERT_TRUE(IsWindowOpen("OptionMenuWindow"));
    EXPECT_TRUE(Audio().sfxGroup->IsMuted());
    EXPECT_TRUE(Audio().musicGroup->IsMuted());
    EXPECT_LT(SettledLevel(), kSilence);

    // Pause and resume while muted: still silent.
    PressAt(input, input.frame, GLFW_KEY_ESCAPE);
    ASSERT_EQ(input.RunFrames(3), 3);
    ASSERT_TRUE(Frame().paused);
    EXPECT_LT(CapturedLevel(0.2), kSilence);
    PressAt(input, input.frame, GLFW_KEY_ESCAPE); // closes the options
    PressAt(input, input.frame + 3, GLFW_KEY_ESCAPE); // resumes
    ASSERT_EQ(input.RunFrames(6), 6);
    ASSERT_FALSE(Frame().paused);
    EXPECT_TRUE(Audio().sfxGroup->IsMuted());
    EXPECT_TRUE(Audio().musicGroup->IsMuted());
    EXPECT_LT(SettledLevel(), kSilence);

    // Sound on brings both tones back at their full level.
    ClickAt(input, input.frame, "MainMenuWindow", "MainMenu", "OptionsButton");
    ClickAt(input, input.frame + 3, "OptionMenuWindow", "OptionMenu", "SoundOnButton");
    ASSERT_EQ(input.RunFrames(6), 6);
    EXPECT_FALSE(Audio().sfxGroup->IsMuted());
    EXPECT_FALSE(Audio().musicGroup->IsMuted());
    EXPECT_NEAR(SettledLevel(), fullLevel, 0.05 * fullLevel);
}

TEST_F(MenuSoundTest, PauseSilencesBothGroupsAndResumeBringsThemBack)
{
    LoadShippedScene();
    ScriptedInput input;
    PressAt(input, 0, GLFW_KEY_ESCAPE);
    ASSERT_EQ(input.RunFrames(2), 2);
    ASSERT_TRUE(Frame().paused);
    EXPECT_LT(CapturedLevel(0.2), kSilence);
    PressAt(input, input.frame, GLFW_KEY_ESCAPE);
    ASSERT_EQ(input.RunFrames(2), 2);
    ASSERT_FALSE(Frame().paused);
    EXPECT_NEAR(CapturedLevel(0.2), fullLevel, 0.05 * fullLevel);
}
