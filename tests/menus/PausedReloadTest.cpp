// A scene reload served while the game is paused: the rebuilt scene must come
// back in a state the player can see and leave.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "audio/Audio.h"
#include "base/FrameState.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

// Pauses in the game, reloads the scene, then checks that the rebuilt scene is still paused with
// its menu frontmost, both sound groups paused and a zero frame time, and that a single Escape
// then resumes at the full 0.02 s step.
TEST_F(MenuTest, ReloadWhilePausedShowsThePauseMenuAndEscapeResumes)
{
    LoadShippedScene();
    ScriptedInput input(0.02);
    ClickAt(input, 0, "MainMenuWindow", "MainMenu", "StartButton");
    // Escape lands on frame 4, after the Start click of frame 0 has opened the game, so six frames
    // cover both.
    PressAt(input, 4, GLFW_KEY_ESCAPE);
    ASSERT_EQ(input.RunFrames(6), 6);
    ASSERT_TRUE(Frame().paused);
    const GameWindow* before = GameWindowManager::Get().FindWindow("PauseMenuWindow");
    ASSERT_TRUE(before && before->isOpen);

    RequestRestart();
    ASSERT_EQ(input.RunFrames(1), 1);
    EXPECT_FALSE(Frame().restartRequested);
    // Looked up again because the reload rebuilds every window.
    GameWindow* pauseMenu = GameWindowManager::Get().FindWindow("PauseMenuWindow");
    ASSERT_NE(pauseMenu, nullptr);
    EXPECT_TRUE(Frame().paused);
    EXPECT_TRUE(pauseMenu->isOpen) << "paused without its menu";
    // Index 0 puts the pause menu in front of every other window.
    EXPECT_EQ(StackIndex(pauseMenu), 0);
    EXPECT_TRUE(Audio().sfxGroup->IsPaused() && Audio().musicGroup->IsPaused());
    EXPECT_EQ(Frame().deltaTime, 0.0);

    // The first Escape after the reload resumes.
    PressAt(input, input.frame, GLFW_KEY_ESCAPE);
    ASSERT_EQ(input.RunFrames(2), 2);
    EXPECT_FALSE(Frame().paused);
    EXPECT_FALSE(pauseMenu->isOpen);
    EXPECT_FALSE(Audio().sfxGroup->IsPaused() || Audio().musicGroup->IsPaused());
    // Once the pause is lifted, the frame time is the scripted step again.
    EXPECT_NEAR(Frame().deltaTime, 0.02, 1e-9);
}

// A reload served while running must not pause the rebuilt scene or open its pause menu.
TEST_F(MenuTest, ReloadWhileRunningStaysRunningWithoutThePauseMenu)
{
    LoadShippedScene();
    ScriptedInput input(0.02);
    ClickAt(input, 0, "MainMenuWindow", "MainMenu", "StartButton");
    ASSERT_EQ(input.RunFrames(3), 3);
    RequestRestart();
    ASSERT_EQ(input.RunFrames(1), 1);
    EXPECT_FALSE(Frame().paused);
    EXPECT_FALSE(IsWindowOpen("PauseMenuWindow"));
    EXPECT_NEAR(Frame().deltaTime, 0.02, 1e-9);
}
