// The cracked screen and the pause menu in the real frame loop: pausing hides
// the crack and keeps it hidden, resuming shows it again.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "base/Context.h"
#include "base/FrameState.h"
#include "display/MainWindow.h"
#include "game/ScreenCrack.h"
#include "render/VoronoiCrackPost.h"
#include "windows/WindowComponent.h"
#include "windows/WindowEvents.h"

namespace {

// Fixture that feeds the window events a fixed crack progress, so the crack shows without any
// player, and switches the crack effect off again after each test.
class MenuCrackTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // A skipped base set-up leaves nothing to configure, so the progress hook is only
        // installed when the test will actually run.
        if (IsSkipped())
            return;
        // Two hits' crack, without a player in the scene.
        Ctx().windowEvents->crackProgress = [] { return CrackProgressFor(2); };
    }
    void TearDown() override
    {
        MenuTest::TearDown();
        // The effect is switched off and its progress zeroed only while a main window and its
        // crack effect still exist, so the next test does not start with a crack showing.
        if (MainWindowExists())
            if (VoronoiCrackPost* crack = FirstCrackEffect(GetMainWindow())) {
                crack->SetEnabled(false);
                crack->SetCrackProgress(0.0f);
            }
    }
};

TEST_F(MenuCrackTest, PausingHidesTheCrackUntilTheGameResumes)
{
    LoadSceneText(R"({"SceneName": "CrackFixture", "Entities": [
      {"ReferenceID": 1, "EntityName": "Game", "Components": [{"componentName": "WindowComponent",
        "windowName": "GameWindow", "isEnabled": true, "windowRatio": {"x": 4, "y": 3}, "windowScale": 0.5,
        "isCrackedWindow": true}]},
      {"ReferenceID": 2, "EntityName": "Pause", "Components": [{"componentName": "WindowComponent",
        "windowName": "PauseMenuWindow", "windowRatio": {"x": 4, "y": 3}, "windowScale": 0.5}]}]})");
    // Looked up before any frame runs; the test stops here if the cracked game window produced no
    // crack effect.
    VoronoiCrackPost* crack = FirstCrackEffect(GetMainWindow());
    ASSERT_NE(crack, nullptr);

    ScriptedInput input;
    // After one frame the progress hook has been read: two hits give a progress of 0.4.
    ASSERT_EQ(input.RunFrames(1), 1);
    EXPECT_TRUE(crack->IsEnabled());
    EXPECT_FLOAT_EQ(crack->crackProgress, 0.4f);

    // Escape is scheduled at the next frame to run; two frames cover that press and one more, by
    // which the pause has taken hold.
    PressAt(input, input.frame, GLFW_KEY_ESCAPE);
    ASSERT_EQ(input.RunFrames(2), 2);
    ASSERT_TRUE(Frame().paused);
    EXPECT_FALSE(crack->IsEnabled());
    // Five more paused frames check that the crack does not come back on its own while the game
    // stays paused.
    ASSERT_EQ(input.RunFrames(5), 5);
    EXPECT_FALSE(crack->IsEnabled());

    PressAt(input, input.frame, GLFW_KEY_ESCAPE);
    ASSERT_EQ(input.RunFrames(2), 2);
    ASSERT_FALSE(Frame().paused);
    EXPECT_TRUE(crack->IsEnabled());
    // Resuming restores the same progress rather than a reset one.
    EXPECT_FLOAT_EQ(crack->crackProgress, 0.4f);
}

} // namespace
